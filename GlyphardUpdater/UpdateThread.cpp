#include "GlyphardUpdater/UpdateThread.h"

#include <objbase.h>

#include <set>
#include <utility>

#include "common/settings/AppFileNames.h"
#include "GlyphardUpdater/DownloadCallback.h"
#include "GlyphardUpdater/InstallTarget.h"
#include "GlyphardUpdater/MainProgramWait.h"
#include "common/settings/Registry.h"
#include "common/settings/SettingDefaults.h"
#include "common/settings/SettingNames.h"
#include "GlyphardUpdater/UpdateCancel.h"
#include "GlyphardUpdater/UpdateFileLimit.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/net/FileDownload.h"
#include "common/trust/FileVersionOfHandle.h"
#include "common/trust/PinnedPublishers.h"
#include "common/update/UpdateDecision.h"
#include "common/update/UpdaterAddresses.h"
#include "common/update/UpdaterRecords.h"

using common::FileDownloadFromURL;
using common::JoinPath;
using common::RegReadString;
using common::XML_Load;
using common::XML_Save;
using common::XmlNode;
using common::kDefaultGlyphardURL;
using common::kDefaultUpdatePermission;
using common::kDefaultUpdateURL;
using common::kDownloadedManifestName;
using common::kGlyphardURLValue;
using common::kInstalledManifestName;
using common::kRegistryKey;
using common::kUpdateFailureName;
using common::kUpdateFolderName;
using common::kUpdatePermissionValue;
using common::kUpdateURLValue;
using common::kUpdaterProgramName;
using common::update::InstallFailure;
namespace reason = common::update::reason;

namespace glyphard::updater {
namespace {

constexpr wchar_t kCheckingText[] = L"업데이트 정보를 확인하는 중입니다.";
constexpr wchar_t kWaitingText[] = L"Glyphard가 끝나기를 기다리는 중입니다.";
constexpr wchar_t kInstallingText[] = L"새 파일을 설치하는 중입니다.";
constexpr wchar_t kRestoringText[] = L"끝나지 않은 지난 설치를 되돌리는 중입니다.";
// Room left on the drive beyond the release itself.
constexpr std::uint64_t kFreeSpaceReserve = 64ull << 20;

std::unique_ptr<XmlNode> LoadManifest(const std::wstring& path) {
    auto root = std::make_unique<XmlNode>();
    if (!XML_Load(path, *root)) return nullptr;
    return root;
}

// Paths as the file system compares them: two names for one file are one file.
struct SameFileOrder {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                      TRUE) == CSTR_LESS_THAN;
    }
};

std::uint64_t FreeBytes(const std::wstring& folder) {
    ULARGE_INTEGER available{};
    if (!::GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr)) return ~0ull;  // not known: no stop
    return available.QuadPart;
}

// The COM apartment the URL-moniker downloads of this thread need.
struct ComApartment {
    // Only a successful initialisation may be balanced by CoUninitialize; that includes S_FALSE,
    // returned when COM was already initialised on the thread.
    const bool initialised = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    ~ComApartment() {
        if (initialised) ::CoUninitialize();
    }
};

}  // namespace

UpdateThread::UpdateThread(std::wstring programFolder, IUpdateView& view, HWND window, UINT doneMessage)
    : folder_(std::move(programFolder)), view_(view), window_(window), doneMessage_(doneMessage) {}

UpdateThread::~UpdateThread() { Join(); }

void UpdateThread::Start() { thread_ = std::thread([this] { Run(); }); }

// May be called repeatedly: the window joins when the work is done and again on destruction, and
// this class's destructor joins too. Destroying a thread that is still joinable would end the
// process.
void UpdateThread::Join() {
    if (thread_.joinable()) thread_.join();
}

std::wstring UpdateThread::InProgramFolder(const std::wstring& relative) const { return JoinPath(folder_, relative); }

void UpdateThread::Run() {
    {
        ComApartment apartment;
        if (PutBackInterruptedInstall() && FetchManifests() &&
            common::update::DecideUpdaterStart(installed_.get(), offered_.get()) ==
                common::update::UpdaterStart::kUpdate) {
            Update();
        }
    }
    ::PostMessageW(window_, doneMessage_, 0, 0);
}

// Files a crash left half replaced are put back before anything else looks at them.
bool UpdateThread::PutBackInterruptedInstall() {
    if (!HasInterruptedInstall(folder_)) return true;
    view_.ShowStatus(kRestoringText);
    return WaitForMainProgram() && RestoreInterruptedInstall(folder_);
}

bool UpdateThread::WaitForMainProgram() {
    if (WaitForMainProgramToEnd(std::chrono::milliseconds(0))) return true;
    view_.ShowStatus(kWaitingText);
    return WaitForMainProgramToEnd(kMainProgramWait);  // nothing is replaced under it
}

bool UpdateThread::FetchManifests() {
    view_.ShowStatus(kCheckingText);
    const common::update::UpdaterAddresses addresses = common::update::FormUpdaterAddresses(
        RegReadString(kRegistryKey, kGlyphardURLValue, kDefaultGlyphardURL),
        RegReadString(kRegistryKey, kUpdateURLValue, kDefaultUpdateURL),
        RegReadString(kRegistryKey, kUpdatePermissionValue, kDefaultUpdatePermission));
    serviceRoot_ = addresses.serviceRoot;

    // May be null when no installed manifest can be read; the decision in Run receives it as such.
    installed_ = LoadManifest(InProgramFolder(kInstalledManifestName));
    ::CreateDirectoryW(InProgramFolder(kUpdateFolderName).c_str(), nullptr);
    const std::wstring downloaded = InProgramFolder(kDownloadedManifestName);
    // Only this run's answer counts: an older download must not stand in for a failed one.
    ::DeleteFileW(downloaded.c_str());
    // A cancel during this download takes effect at the first check in DownloadFiles.
    if (!FileDownloadFromURL(addresses.manifestUrl, downloaded, nullptr)) return false;
    offered_ = LoadManifest(downloaded);
    return offered_ != nullptr;
}

void UpdateThread::Update() {
    ReadSummary();
    Failure failure = PlanFiles();
    if (!failure) failure = DownloadFiles();
    if (!failure && UpdateCancelled.load()) {
        DiscardDownloads();  // cancelled: nothing recorded, the release is offered again
        return;
    }
    if (!failure && !WaitForMainProgram()) {
        // Waiting in vain for the main program says nothing about the release: not recorded.
        DiscardDownloads();
        outcome_.failure = InstallFailure{L"", reason::MainProgramStillRuns()};
        return;
    }
    if (!failure) failure = InstallFiles();
    if (failure) {
        DiscardDownloads();
        outcome_.failure = failure;
        // Files that could not be put back are put back by the next updater: the next start
        // must ask again for that.
        if (outcome_.restored) RecordFailure(*failure);
        return;
    }
    outcome_.updated = true;
    ::DeleteFileW(InProgramFolder(kUpdateFailureName).c_str());
    files_.clear();  // the held files are in place now
}

void UpdateThread::ReadSummary() {
    manifest_ = common::update::ReadManifest(*offered_);
    view_.ResetOverallBar();
    progress_.Begin(manifest_.fileCount, manifest_.transferSize);
}

UpdateThread::Failure UpdateThread::PlanFiles() {
    common::update::ReleasePlan plan = common::update::PlanRelease(manifest_, ReadUpdateFileCap());
    if (plan.failure) return plan.failure;
    totalSize_ = plan.totalSize;
    std::set<std::wstring, SameFileOrder> paths;
    for (common::update::PlannedFile& planned : plan.files) {
        ReleaseEntry entry{std::move(planned), {}};
        const common::update::ReleaseFile& release = entry.planned.release;
        entry.staged.fileName = release.fileName;
        entry.staged.download = InProgramFolder(release.downloadPath);
        if (release.updaterCopy) {
            // Compared with the updater it will replace at the main program's next start.
            entry.staged.target = InProgramFolder(kUpdaterProgramName);
        } else {
            const InstallTarget target = ResolveInstallTarget(folder_, release.installPath);
            if (target.refused) return InstallFailure{release.fileName, reason::OutsideTheProgramFolder()};
            if (target.path.empty()) return InstallFailure{release.fileName, reason::FolderMissing()};
            entry.staged.target = target.path;
            if (!paths.insert(target.path).second) return InstallFailure{release.fileName, reason::ListedTwice()};
        }
        if (!paths.insert(entry.staged.download).second) return InstallFailure{release.fileName, reason::ListedTwice()};
        files_.push_back(std::move(entry));
    }
    const std::uint64_t needed = totalSize_ + kFreeSpaceReserve;
    if (FreeBytes(folder_) < needed || needed < totalSize_) {
        return InstallFailure{L"", reason::NotEnoughSpace(totalSize_)};
    }
    return std::nullopt;
}

UpdateThread::Failure UpdateThread::DownloadFiles() {
    const common::trust::PublisherPins pins = common::trust::LoadPinnedPublishers();
    for (ReleaseEntry& entry : files_) {
        if (UpdateCancelled.load()) return std::nullopt;
        Failure failure = DownloadFile(entry);
        if (failure || UpdateCancelled.load()) return failure;
        failure = CheckDownload(entry, pins);
        if (failure) return failure;
        view_.ShowProgress(progress_.FinishFile(entry.planned.size));
    }
    return std::nullopt;
}

UpdateThread::Failure UpdateThread::DownloadFile(ReleaseEntry& entry) {
    StagedFile& staged = entry.staged;
    view_.ShowStatus(staged.fileName);
    progress_.StartFile();
    view_.ResetFileBar();
    view_.ShowProgress(progress_.OnProgress(0, 0));

    // Only a complete download of this run is installed.
    entry.fetched = true;
    ::DeleteFileW(staged.download.c_str());
    const std::wstring url =
        common::update::ReleaseFileUrl(serviceRoot_, manifest_.updateDate, manifest_.version, staged.fileName);
    DownloadCallback callback(progress_, view_, entry.planned.size);
    const bool downloaded = FileDownloadFromURL(url, staged.download, &callback);
    if (downloaded || UpdateCancelled.load()) return std::nullopt;
    if (callback.TooLarge()) return InstallFailure{staged.fileName, reason::LargerThanListed(entry.planned.size)};
    return InstallFailure{staged.fileName, reason::DownloadFailed()};
}

UpdateThread::Failure UpdateThread::CheckDownload(ReleaseEntry& entry, const common::trust::PublisherPins& pins) {
    StagedFile& staged = entry.staged;
    // From here on the file checked is the file moved: it stays open without write or delete
    // sharing until it is in place or discarded.
    staged.held = std::make_unique<common::trust::HeldFile>(staged.download);
    const std::optional<std::uint64_t> size = staged.held->Size();
    if (!size || *size != entry.planned.size) {
        return InstallFailure{staged.fileName, reason::SizeDiffers(size.value_or(0), entry.planned.size)};
    }
    if (!staged.held->Check(staged.target, pins).trusted) {
        return InstallFailure{staged.fileName, reason::SignatureRefused()};
    }
    const std::optional<common::trust::FileVersion> offered = staged.held->Version();
    const std::optional<common::trust::FileVersion> installed = common::trust::FileVersionAt(staged.target);
    if (common::trust::IsOlderProgram(offered, installed)) {
        return InstallFailure{staged.fileName, reason::OlderThanInstalled(common::trust::VersionText(offered),
                                                                           common::trust::VersionText(installed))};
    }
    return std::nullopt;
}

UpdateThread::Failure UpdateThread::InstallFiles() {
    view_.ShowStatus(kInstallingText);
    std::vector<StagedFile*> installing;
    for (ReleaseEntry& entry : files_) {
        // The updater's own new program waits in "update" for the main program's next start.
        if (!entry.planned.release.updaterCopy) installing.push_back(&entry.staged);
    }
    ReleaseInstall install(folder_, installing, common::update::ManifestText(*offered_));
    const common::update::InstallResult result = common::update::InstallAllOrNothing(installing.size(), install);
    outcome_.restored = result.restored;
    switch (result.failedAt) {
    case common::update::InstallStage::kNone:
        return std::nullopt;
    case common::update::InstallStage::kJournal:
        return InstallFailure{L"", reason::JournalNotWritten()};
    case common::update::InstallStage::kManifest:
        return InstallFailure{kInstalledManifestName, reason::ManifestNotRecorded()};
    case common::update::InstallStage::kMoveOldAside:
    case common::update::InstallStage::kPlaceNew:
        break;
    }
    return InstallFailure{installing[result.failedFile]->fileName, reason::CannotReplace(install.LastError())};
}

void UpdateThread::DiscardDownloads() {
    for (ReleaseEntry& entry : files_) {
        entry.staged.held.reset();  // closed first: it shares no delete
        if (entry.fetched) ::DeleteFileW(entry.staged.download.c_str());
    }
    files_.clear();
}

void UpdateThread::RecordFailure(const InstallFailure& failure) {
    XmlNode root;
    common::update::WriteFailedRelease(common::update::DescribeFailedRelease(*offered_, failure), root);
    outcome_.recorded = XML_Save(InProgramFolder(kUpdateFailureName), root);
}

}  // namespace glyphard::updater

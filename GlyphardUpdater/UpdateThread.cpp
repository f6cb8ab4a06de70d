/*
 * Carries out one update from manifest to installed files on a worker thread. Run takes the stages
 * in a fixed order, each feeding the next: the offered manifest becomes manifest_, its entries
 * become files_, downloading marks those that arrived, and installing reads the marks and fills
 * outcome_. The stages share these members without locks, so the window reads the outcome only
 * after joining. Cancelling is honoured up to the start of the install.
 */
#include "UpdateThread.h"

#include <objbase.h>

#include <utility>

#include "AppFileNames.h"
#include "DownloadCallback.h"
#include "InstallTarget.h"
#include "MainProgramWait.h"
#include "Registry.h"
#include "SettingDefaults.h"
#include "SettingNames.h"
#include "UpdateCancel.h"
#include "codec/StoredDocument.h"
#include "io/FileSystem.h"
#include "net/FileDownload.h"
#include "trust/HeldFile.h"
#include "trust/PinnedPublishers.h"
#include "update/UpdateDecision.h"
#include "update/UpdaterAddresses.h"

using common::FileDownloadFromURL;
using common::JoinPath;
using common::RegReadString;
using common::XML_Load;
using common::XmlNode;
using common::kDefaultGlyphardURL;
using common::kDefaultUpdatePermission;
using common::kDefaultUpdateURL;
using common::kDownloadedManifestName;
using common::kGlyphardURLValue;
using common::kInstalledManifestName;
using common::kRegistryKey;
using common::kUpdateFolderName;
using common::kUpdatePermissionValue;
using common::kUpdateURLValue;

namespace glyphard::updater {
namespace {

constexpr wchar_t kCheckingText[] = L"업데이트 정보를 확인하는 중입니다.";
constexpr wchar_t kWaitingText[] = L"Glyphard가 끝나기를 기다리는 중입니다.";
constexpr wchar_t kInstallingText[] = L"새 파일을 설치하는 중입니다.";

std::unique_ptr<XmlNode> LoadManifest(const std::wstring& path) {
    auto root = std::make_unique<XmlNode>();
    if (!XML_Load(path, *root)) return nullptr;
    return root;
}

std::uint64_t SizeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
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
        // The inner block closes the apartment before the message is posted. The post follows
        // early failures and cancels as well, since the window closes on nothing else.
        ComApartment apartment;
        if (FetchManifests() && common::update::DecideUpdaterStart(installed_.get(), offered_.get()) ==
                                    common::update::UpdaterStart::kUpdate) {
            ReadSummary();
            DownloadFiles();
            if (!UpdateCancelled.load()) InstallFiles();
        }
    }
    ::PostMessageW(window_, doneMessage_, 0, 0);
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

void UpdateThread::ReadSummary() {
    manifest_ = common::update::ReadManifest(*offered_);
    view_.ResetOverallBar();
    progress_.Begin(manifest_.fileCount, manifest_.transferSize);
    for (const common::update::ManifestFile& entry : manifest_.files) {
        // Refused names stay in the list so that InstallFiles can count them and keep the release
        // incomplete.
        files_.push_back(PlannedFile{common::update::PlanReleaseFile(entry.fileName), false});
    }
}

void UpdateThread::DownloadFiles() {
    for (PlannedFile& file : files_) {
        if (UpdateCancelled.load()) return;
        view_.ShowStatus(file.release.fileName);
        progress_.StartFile();
        view_.ResetFileBar();
        // Refreshes the texts for the new file before its first notification arrives.
        view_.ShowProgress(progress_.OnProgress(0, 0));
        if (!file.release.refusal.empty()) continue;  // a name that is not requested at all

        const std::wstring path = InProgramFolder(file.release.downloadPath);
        // Only a complete download of this run is installed.
        ::DeleteFileW(path.c_str());
        const std::wstring url =
            common::update::ReleaseFileUrl(serviceRoot_, manifest_.updateDate, manifest_.version, file.release.fileName);
        DownloadCallback callback(progress_, view_);
        // A cancel can come after the last notification, when the callback can no longer abort;
        // the flag is read again so that such a file is dropped.
        file.downloaded = FileDownloadFromURL(url, path, &callback) && !UpdateCancelled.load();
        if (file.downloaded) {
            // Progress is settled with the size found on disk, not with the last figure reported.
            view_.ShowProgress(progress_.FinishFile(SizeOf(path)));
        } else {
            ::DeleteFileW(path.c_str());
        }
    }
}

void UpdateThread::InstallFiles() {
    // The first probe does not wait, so the waiting text appears only when the main program is
    // still running.
    if (!WaitForMainProgramToEnd(std::chrono::milliseconds(0))) {
        view_.ShowStatus(kWaitingText);
        if (!WaitForMainProgramToEnd(kMainProgramWait)) return;  // nothing is replaced under it
    }
    view_.ShowStatus(kInstallingText);
    const common::trust::PublisherPins pins = common::trust::LoadPinnedPublishers();
    // One refused, missing or failed file clears this, yet the loop goes on and installs the rest.
    bool complete = true;
    for (const PlannedFile& file : files_) {
        if (!file.release.refusal.empty()) {
            ++outcome_.refused;
            complete = false;
            continue;
        }
        if (!file.downloaded) {
            complete = false;
            continue;
        }
        // The updater's own new program waits in "update" for the main program's next start.
        if (file.release.updaterCopy) continue;
        if (!InstallFile(file, pins)) complete = false;
    }
    if (!complete) return;
    // Moved last, because the installed manifest is what the next run compares with the offer. The
    // move also removes the downloaded copy.
    outcome_.updated = ::MoveFileExW(InProgramFolder(kDownloadedManifestName).c_str(),
                                     InProgramFolder(kInstalledManifestName).c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

// Returns true only when the file reached its place. A refused target or failed trust check counts
// as refused; a missing folder or failed move only leaves the release incomplete.
bool UpdateThread::InstallFile(const PlannedFile& file, const common::trust::PublisherPins& pins) {
    const std::wstring download = InProgramFolder(file.release.downloadPath);
    const InstallTarget target = ResolveInstallTarget(folder_, file.release.installPath);
    bool installed = false;
    if (target.refused) {
        ++outcome_.refused;
    } else if (!target.path.empty()) {
        common::trust::HeldFile held(download);
        // The check is made for the final path and must pass before the same object moves the file
        // there.
        if (held.Check(target.path, pins).trusted) {
            installed = held.MoveOver(target.path);
        } else {
            ++outcome_.refused;
        }
    }
    // The held file has gone out of scope by now, so the delete does not run while it is still
    // open here.
    if (!installed) ::DeleteFileW(download.c_str());
    return installed;
}

}  // namespace glyphard::updater

#include "Glyphard/companion/CompanionLauncher.h"

#include <shellapi.h>

#include <cstdio>

#include "Glyphard/process/AppState.h"
#include "Glyphard/activation/CompanionFonts.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "common/log/Log.h"
#include "Glyphard/activation/ProgressView.h"
#include "common/trust/HeldFile.h"
#include "common/trust/PinnedPublishers.h"
#include "Glyphard/online/ServerManifest.h"
#include "common/update/ManifestVersion.h"
#include "common/xml/XmlNode.h"

using glyphard::activation::IProgressView;
using glyphard::activation::RegisterCompanionFonts;

using glyphard::online::FetchServerManifest;

using common::FileExists;
using common::JoinPath;
using common::WriteLog;
using common::XML_Load;
using common::XmlGetChildValue;
using common::XmlNode;

namespace glyphard {
namespace {

constexpr wchar_t kReportClass[] = L"GlyphardCompanionReports";
constexpr wchar_t kDownloadingText[] = L"파일을 다운로드 중입니다.";
constexpr wchar_t kRefusedText[] = L"Scriblet 프로그램의 서명을 확인할 수 없어 프로그램을 실행하지 않았습니다.";
constexpr wchar_t kFailedText[] = L"Scriblet 프로그램을 내려받지 못했습니다.\n잠시 후 다시 시도하여 주십시오.";

// Makes the last folder of the path; one that already exists counts as success.
bool EnsureFolder(const std::wstring& path) {
    return ::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

// folder_ starts at the place OpenCompanion will use, so StartCompanion has a path to work with
// before the first check.
CompanionLauncher::CompanionLauncher(IMainWindowHost& host)
    : host_(host),
      folder_(JoinPath(JoinPath(TheAppState().appPath, kCompanionParentFolder), kCompanionName)) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    winkit::CreateArgs args;
    // A message-only window: it is never shown and serves to bring the download's posts to the
    // thread that made this object.
    args.parent = HWND_MESSAGE;
    if (!RegisterClass(instance, winkit::WindowClassArgs{kReportClass}) || !Create(instance, kReportClass, args)) {
        WriteLog(L"[CompanionLauncher] the report window cannot be made (%lu)", ::GetLastError());
    }
}

CompanionLauncher::~CompanionLauncher() {
    // Set before the join, so the thread gives up at its next notification or file instead of
    // finishing the whole download. The window goes last because the thread posts to it until it
    // ends.
    stop_ = true;
    JoinDownload();
    Destroy();
}

void CompanionLauncher::JoinDownload() {
    if (thread_.joinable()) thread_.join();
}

void CompanionLauncher::OpenCompanion() {
    // A second press while a run goes on would start a second download into the same files.
    if (running_) return;
    CheckCompanion(kCompanionName, kCompanionProgram,
                   CompanionUpdateAddress(TheAppState().settings.glyphardURL), kCompanionReadyMessage);
}

void CompanionLauncher::CheckCompanion(const std::wstring& name, const std::wstring& programFile,
                                       const std::wstring& updateAddress, UINT readyMessage) {
    const std::wstring parent = JoinPath(TheAppState().appPath, kCompanionParentFolder);
    folder_ = JoinPath(parent, name);
    if (!EnsureFolder(parent) || !EnsureFolder(folder_)) {
        WriteLog(L"[CGlyphardDlg::CheckCompanion] %ls cannot be made (%lu)", folder_.c_str(), ::GetLastError());
        return;
    }

    auto server = std::make_unique<XmlNode>();
    const bool serverRead = FetchServerManifest(updateAddress, *server);
    auto local = std::make_unique<XmlNode>();
    const std::wstring localPath = JoinPath(folder_, kCompanionManifest);
    const bool localRead = FileExists(localPath) && XML_Load(localPath, *local);
    bool badge = false;  // the companion has no badge: any higher version is newer
    const bool needed =
        serverRead && (!localRead || common::update::IsNewerVersion(XmlGetChildValue(local.get(), L"VERSION"),
                                                                    XmlGetChildValue(server.get(), L"VERSION"),
                                                                    false, badge));
    WriteLog(L"[CGlyphardDlg::CheckCompanion] local : %d, server : %d, update : %d", localRead ? 1 : 0,
             serverRead ? 1 : 0, needed ? 1 : 0);

    if (needed) {
        StartDownload(std::move(server), updateAddress, readyMessage);
    } else if (!FileExists(JoinPath(folder_, programFile))) {
        // The files the stored manifest names are fetched again.
        StartDownload(localRead ? std::move(local) : nullptr, updateAddress, readyMessage);
    } else {
        ::PostMessageW(host_.Window(), readyMessage, 0, 0);
    }
}

// A null manifest is allowed: no names are listed and the thread ends with kNoFiles, which shows
// no message box.
void CompanionLauncher::StartDownload(std::unique_ptr<XmlNode> manifest, const std::wstring& updateAddress,
                                      UINT readyMessage) {
    JoinDownload();  // the last run has ended (running_ is false); its thread is at its end
    stop_ = false;
    job_ = std::make_unique<CompanionJob>();
    job_->folder = folder_;
    job_->updateAddress = updateAddress;
    job_->manifest = std::move(manifest);
    job_->sizeCap = TheAppState().settings.answerCap;
    job_->reportWindow = Handle();
    job_->mainWindow = host_.Window();
    job_->readyMessage = readyMessage;
    // Called on the download thread, so stop_ and IsClosing are read from outside the window's
    // thread.
    job_->stopRequested = [this] { return stop_.load() || host_.IsClosing(); };
    fileNames_.clear();
    if (job_->manifest) {
        // Planned with the same arguments as in the thread, so the index in kCompanionFileStarted
        // finds the matching name.
        for (const CompanionFile& file : PlanCompanionFiles(*job_->manifest, updateAddress).files)
            fileNames_.push_back(file.fileName);
    }
    running_ = true;
    thread_ = std::thread([job = job_.get()] { CompanionDownloadThread(*job); });
}

LRESULT CompanionLauncher::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    IProgressView& progress = host_.Progress();
    switch (message) {
    case kCompanionOpened:
        // The range matches the per mille values of kCompanionProgress.
        progress.SetRange(0, 1000);
        progress.SetTitle(kDownloadingText);
        progress.OpenProgress(host_.IsShown());
        return 0;
    case kCompanionFileStarted:
        // The index is 0-based and the title counts from 1: index 0 of 3 files shows (1 / 3).
        if (wParam < fileNames_.size()) {
            wchar_t title[512];
            std::swprintf(title, 512, L"%ls (%d / %d)", fileNames_[wParam].c_str(), static_cast<int>(wParam + 1),
                          static_cast<int>(fileNames_.size()));
            progress.SetItem(title);
        }
        progress.SetPos(0);
        return 0;
    case kCompanionProgress:
        progress.SetPos(static_cast<int>(wParam));
        return 0;
    case kCompanionEnded:
        OnEnded(static_cast<CompanionOutcome>(wParam));
        return 0;
    default:
        break;
    }
    return Window::HandleMessage(message, wParam, lParam);
}

void CompanionLauncher::OnEnded(CompanionOutcome outcome) {
    // State and progress are settled before a message box opens, since its message loop can
    // dispatch new calls into this object, even another OpenCompanion.
    running_ = false;
    host_.Progress().ResetProgress();
    if (host_.IsClosing()) return;
    if (outcome == CompanionOutcome::kRefused) {
        ::MessageBoxW(host_.Window(), kRefusedText, L"Glyphard", MB_OK | MB_ICONWARNING | MB_TOPMOST);
    } else if (outcome == CompanionOutcome::kFailed) {
        ::MessageBoxW(host_.Window(), kFailedText, L"Glyphard", MB_OK | MB_ICONWARNING | MB_TOPMOST);
    }
}

void CompanionLauncher::StartCompanion() {
    if (host_.IsClosing()) return;
    const std::wstring list = JoinPath(folder_, kCompanionFontList);
    // A failed font registration is logged and does not keep the program from starting.
    if (!RegisterCompanionFonts(list, folder_, host_.Library().Folders(), host_.Registration().FontTable())) {
        WriteLog(L"[CGlyphardDlg::StartCompanion] %ls : no fonts registered", list.c_str());
    }
    const std::wstring program = JoinPath(folder_, kCompanionProgram);
    // Held from the check until the program has started, so the file started is the file checked.
    common::trust::HeldFile held(program);
    // Checked on each start, because the file may have lain in the folder since an earlier
    // download.
    const common::trust::TrustVerdict verdict = held.Check(kCompanionProgram, common::trust::LoadPinnedPublishers());
    if (!verdict.trusted) {
        WriteLog(L"[CGlyphardDlg::StartCompanion] %ls refused : %ls", program.c_str(), verdict.reason.c_str());
        ::MessageBoxW(host_.Window(), kRefusedText, L"Glyphard", MB_OK | MB_ICONWARNING | MB_TOPMOST);
        return;
    }
    const auto started = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", program.c_str(), L"", folder_.c_str(), SW_SHOWNORMAL));
    // ShellExecuteW reports success by a value above 32.
    if (started <= 32) WriteLog(L"[CGlyphardDlg::StartCompanion] %ls cannot be started (%d)", program.c_str(),
                                static_cast<int>(started));
}

}  // namespace glyphard

#include "PackageInstaller.h"

#include <dbt.h>

#include "AppFileNames.h"
#include "PackageInstallDlg.h"
#include "PackagePaths.h"
#include "library/CPackage.h"
#include "log/Log.h"
#include "online/UnzipEntryCap.h"
#include "winkit/CommonDialogs.h"

namespace glyphard {
namespace {

// The package's folder is what precedes the package file's last backslash: a relative path or
// one written with "/" would give none (and the drive's root in its place).
std::wstring FullPath(const std::wstring& path) {
    if (path.empty()) return path;
    const DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return full;
}

}  // namespace

namespace {

constexpr UINT kRunQueuedMessage = WM_APP + 1;
constexpr UINT_PTR kRetryTimer = 1;
constexpr UINT kRetryMs = 500;

}  // namespace

PackageInstaller::PackageInstaller(CPackage& package, Environment environment)
    : package_(package), env_(std::move(environment)) {
    mailbox_.Open();
    mailbox_.On(kRunQueuedMessage, [this](WPARAM, LPARAM) { RunQueued(); });
    mailbox_.On(WM_TIMER, [this](WPARAM, LPARAM) {
        ::KillTimer(mailbox_.Handle(), kRetryTimer);
        RunQueued();
    });
}

int PackageInstaller::InstallPackage(const std::wstring& path) {
    HWND main = env_.mainWindow;
    if (main != nullptr && ::GetForegroundWindow() != main) {
        ::SetForegroundWindow(main);
        ::ShowWindow(main, SW_SHOWNORMAL);
    }
    const std::wstring packageFile = FindPackageFile(FullPath(path), IsExistingFile);
    if (packageFile.empty()) {
        WriteLog(L"[CGlyphardDlg::InstallPackage] no package file : %ls", path.c_str());
        return -1;
    }

    PackageInstallTarget target;
    target.programFolder = env_.programFolder;
    target.fontFolder = env_.fontFolder;
    target.entrySizeCap = ReadUnzipEntryCap();
    PackageInstallation installation(packageFile, target);
    CPackage_InstallDlg::Args args;
    args.userId = env_.signedInUserId ? env_.signedInUserId() : std::wstring();
    args.webPageUrl = env_.webPageUrl;
    args.openPage = env_.openPage;
    CPackage_InstallDlg dialog(installation, std::move(args));

    installing_ = true;
    dialog.Run(main);
    installing_ = false;
    if (dialog.DocumentChanged()) {
        // The library's copy of the document is replaced at once: a save that comes before the
        // reload (which waits while a font loading pass runs) must not write the old one back.
        package_.SetPackageFile(env_.programFolder);
        package_.InitPackage();
        if (env_.reloadLibrary) env_.reloadLibrary();
    }
    if (!queue_.empty()) mailbox_.Post(kRunQueuedMessage);
    return 0;
}

void PackageInstaller::ChoosePackageFile() {
    winkit::OpenFileArgs args;
    args.owner = env_.mainWindow;
    args.filter = L"pck Files(*.pck)\0*.pck\0";
    args.defaultExtension = L"*.pck";
    args.hideReadOnly = true;
    if (const auto chosen = winkit::ChooseFileToOpen(args)) Queue({*chosen, false});
}

bool PackageInstaller::QueuePackageFile(const std::wstring& path) {
    // A folder that holds the package file (or its "PACKAGE" sub-folder) names it as well.
    const std::wstring packageFile = path.empty() ? std::wstring() : FindPackageFile(FullPath(path), IsExistingFile);
    if (packageFile.empty() || !HasPackageFileExtension(packageFile)) {
        WriteLog(L"[CGlyphardDlg::InstallPackage] not a package file, ignored : %ls", path.c_str());
        return false;
    }
    Queue({packageFile, false});
    return true;
}

void PackageInstaller::OnDeviceChange(WPARAM event, LPARAM data) {
    if (event != DBT_DEVICEARRIVAL || data == 0) return;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    if (header->dbch_devicetype != DBT_DEVTYP_VOLUME) return;
    const auto* volume = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(data);
    const wchar_t drive = DriveLetterOfUnitMask(volume->dbcv_unitmask);
    if (drive == 0) return;
    const std::wstring packageFile = DrivePackageFile(drive);
    if (IsExistingFile(packageFile)) Queue({packageFile, true});
}

void PackageInstaller::Queue(Request request) {
    queue_.push_back(std::move(request));
    mailbox_.Post(kRunQueuedMessage);
}

void PackageInstaller::RunQueued() {
    // One installation at a time; the next is posted again when this one ends.
    if (installing_ || queue_.empty()) return;
    if (env_.mustWait && env_.mustWait()) {
        ::SetTimer(mailbox_.Handle(), kRetryTimer, kRetryMs, nullptr);
        return;
    }
    const Request request = std::move(queue_.front());
    queue_.pop_front();
    bool install = true;
    if (request.askFirst) {
        installing_ = true;  // the question's own loop may bring the next request
        install = ::MessageBoxW(env_.mainWindow, L"패키지 정보가 발견되었습니다. 설치하시겠습니까?", kAppName,
                                MB_YESNO | MB_ICONQUESTION) == IDYES;
        installing_ = false;
    }
    if (install) {
        InstallPackage(request.path);
    } else if (!queue_.empty()) {
        mailbox_.Post(kRunQueuedMessage);
    }
}

}  // namespace glyphard

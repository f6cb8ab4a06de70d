#include "Glyphard/packages/PackageInstaller.h"

#include <dbt.h>

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/AppState.h"
#include "Glyphard/packages/PackageInstallDlg.h"
#include "Glyphard/packages/PackagePaths.h"
#include "Glyphard/library/CPackage.h"
#include "common/log/Log.h"
#include "Glyphard/online/UnzipEntryCap.h"
#include "winkit/CommonDialogs.h"

using glyphard::library::CPackage;
using glyphard::library::LibraryActionQueue;

using glyphard::online::ReadUnzipEntryCap;

using common::WriteLog;
using common::kAppName;

namespace glyphard {
namespace {

// The package's folder is what precedes the package file's last backslash: a relative path or
// one written with "/" would give none (and the drive's root in its place).
std::wstring FullPath(const std::wstring& path) {
    if (path.empty()) return path;
    // With no buffer the call returns the size including the terminator, and the second call
    // returns the length without it: for "C:\a.pck" 9, then 8.
    const DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    // A result not below the buffer size means the path grew between the two calls, as when the
    // current directory changes; the path is then used as given.
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return full;
}

}  // namespace

// Holds the package by reference, and queued actions keep a pointer to this object, so both must
// outlive those actions.
PackageInstaller::PackageInstaller(CPackage& package, Environment environment)
    : package_(package), env_(std::move(environment)) {}

int PackageInstaller::InstallPackage(const std::wstring& path, LibraryActionQueue::Run& run) {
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
    target.totalSizeCap = TheAppState().settings.archiveUnpackCap;
    PackageInstallation installation(packageFile, target);
    CPackage_InstallDlg::Args args;
    args.userId = env_.signedInUserId ? env_.signedInUserId() : std::wstring();
    args.webPageUrl = env_.webPageUrl;
    args.openPage = env_.openPage;
    CPackage_InstallDlg dialog(installation, std::move(args));

    // The package routine adds to the document on disk: the choices not saved yet go there first.
    if (env_.savePendingChanges) env_.savePendingChanges();
    if (run.StopRequested()) return 0;
    installing_ = true;
    run.OnStopRequested([&dialog] { dialog.CloseWhenIdle(); });
    dialog.Run(main);
    run.OnStopRequested(nullptr);
    installing_ = false;
    if (dialog.DocumentChanged()) {
        package_.SetPackageFile(env_.programFolder);
        package_.InitPackage();
        if (env_.reloadLibrary) env_.reloadLibrary(run);
    }
    return 0;
}

void PackageInstaller::ChoosePackageFile() {
    winkit::OpenFileArgs args;
    args.owner = env_.mainWindow;
    // Label and pattern are separated by a NUL; the literal's own terminator follows the last one
    // and closes the list with a double NUL.
    args.filter = L"pck Files(*.pck)\0*.pck\0";
    args.defaultExtension = L"*.pck";
    args.hideReadOnly = true;
    // Nothing is queued when the user cancels. No further question is needed, since choosing the
    // file was the request.
    if (const auto chosen = winkit::ChooseFileToOpen(args)) Queue(*chosen, false);
}

bool PackageInstaller::QueuePackageFile(const std::wstring& path) {
    // A folder that holds the package file (or its "PACKAGE" sub-folder) names it as well.
    const std::wstring packageFile = path.empty() ? std::wstring() : FindPackageFile(FullPath(path), IsExistingFile);
    // The extension is checked on the file that was found, because the given path may be a folder.
    if (packageFile.empty() || !HasPackageFileExtension(packageFile)) {
        WriteLog(L"[CGlyphardDlg::InstallPackage] not a package file, ignored : %ls", path.c_str());
        return false;
    }
    return Queue(packageFile, false);
}

void PackageInstaller::OnDeviceChange(WPARAM event, LPARAM data) {
    if (event != DBT_DEVICEARRIVAL || data == 0) return;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    // The header is common to all device types; only after this check may the data be read as a
    // volume with a unit mask.
    if (header->dbch_devicetype != DBT_DEVTYP_VOLUME) return;
    const auto* volume = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(data);
    // In the unit mask bit 0 stands for drive A, so 0x10 means E.
    const wchar_t drive = DriveLetterOfUnitMask(volume->dbcv_unitmask);
    if (drive == 0) return;
    const std::wstring packageFile = DrivePackageFile(drive);
    // The user did not ask for this installation, so the action puts the question first.
    if (IsExistingFile(packageFile)) Queue(packageFile, true);
}

bool PackageInstaller::Queue(const std::wstring& path, bool askFirst) {
    if (!env_.runAction) return false;
    // The action can run after Queue has returned, so the path is captured by copy.
    return env_.runAction([this, path, askFirst](LibraryActionQueue::Run& run) {
        // Checked before the question, so that no message box opens while the program is stopping.
        if (run.StopRequested()) return;
        if (askFirst && ::MessageBoxW(env_.mainWindow, L"패키지 정보가 발견되었습니다. 설치하시겠습니까?", kAppName,
                                      MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;
        }
        InstallPackage(path, run);
    });
}

}  // namespace glyphard

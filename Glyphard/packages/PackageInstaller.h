#pragma once
// InstallPackage and its four entry points: the file dialog (command 1079), a removable drive
// that arrives with a package, the "install" argument and a path sent by another program
// (WM_COPYDATA). Every installation goes through the installation dialog and so needs the
// user's consent; a drive or another program only gets the installation queued, so neither
// the system's broadcast nor the sender waits on our dialogs.

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

#include "PackageInstallation.h"

class CPackage;

namespace glyphard {

class PackageInstaller {
public:
    struct Environment {
        HWND mainWindow = nullptr;
        std::wstring programFolder;
        std::wstring fontFolder;  // the package fallback store
        std::wstring webPageUrl;  // HanvaFontURL
        std::function<std::wstring()> signedInUserId;
        // After a change of the package document: read the library again and refill the lists.
        std::function<void()> reloadLibrary;
        // Opens the maker's web page from the installation dialog (tests replace it).
        std::function<void(const std::wstring& url)> openPage;
    };

    PackageInstaller(CPackage& package, Environment environment);

    // 0 after the installation dialog was shown, -1 when no package file was found.
    int InstallPackage(const std::wstring& path);

    // Command 1079: a file dialog for "*.pck".
    void ChoosePackageFile();
    // "install" <path> on the command line at start-up.
    void InstallFromCommandLine(const std::wstring& argument1, const std::wstring& argument2);
    // WM_COPYDATA: a zero-terminated path in code page 949. Only a path to an existing package
    // file is accepted; true when the installation was queued.
    bool OnCopyData(const COPYDATASTRUCT& data);
    // WM_DEVICECHANGE: a volume that arrives with "package.pck" at its root is offered.
    void OnDeviceChange(WPARAM event, LPARAM data);
    // The message the queued installations come back with (posted to the main window).
    static UINT QueuedInstallMessage();
    void RunQueued();

    bool Installing() const { return installing_; }

private:
    struct Request {
        std::wstring path;
        bool askFirst = false;  // a drive arrived: ask before installing
    };
    void Queue(Request request);

    CPackage& package_;
    Environment env_;
    std::deque<Request> queue_;
    bool installing_ = false;
};

// The path of a WM_COPYDATA message: its text up to the first NUL within the data, converted
// from code page 949. Empty when the data holds no terminated text or is implausibly long.
std::wstring CopyDataPath(const COPYDATASTRUCT& data);

}  // namespace glyphard

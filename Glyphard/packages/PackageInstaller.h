#pragma once
// InstallPackage and its four entry points: the file dialog (command 1079), a removable drive
// that arrives with a package, the "install" argument and a path sent by another program
// (WM_COPYDATA). Every installation goes through the installation dialog and so needs the
// user's consent; a drive, the argument or another program only gets the installation queued,
// so neither the system's broadcast, the window's start nor the sender waits on our dialogs.

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

#include "PackageInstallation.h"
#include "winkit/Mailbox.h"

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
        // True while queued installations must wait: a font loading pass or a removal works on
        // the library.
        std::function<bool()> mustWait;
    };

    PackageInstaller(CPackage& package, Environment environment);

    // 0 after the installation dialog was shown, -1 when no package file was found.
    int InstallPackage(const std::wstring& path);

    // Command 1079: a file dialog for "*.pck"; the chosen file is queued.
    void ChoosePackageFile();
    // The "install" argument and WM_COPYDATA: only the path of an existing package file is
    // accepted. The installation is queued, so neither the window's start nor the sender waits
    // on the dialogs; true when it was queued.
    bool QueuePackageFile(const std::wstring& path);
    // WM_DEVICECHANGE: a volume that arrives with "package.pck" at its root is offered.
    void OnDeviceChange(WPARAM event, LPARAM data);
    // Installations waiting in the queue.
    std::size_t Queued() const { return queue_.size(); }

    bool Installing() const { return installing_; }

private:
    struct Request {
        std::wstring path;
        bool askFirst = false;  // a drive arrived: ask before installing
    };
    void Queue(Request request);
    void RunQueued();

    CPackage& package_;
    Environment env_;
    std::deque<Request> queue_;
    bool installing_ = false;
    winkit::Mailbox mailbox_;
};

}  // namespace glyphard

#pragma once
// InstallPackage and its four entry points: the file dialog (command 1079), a removable drive
// that arrives with a package, the "install" argument and a path sent by another program
// (WM_COPYDATA). Every installation goes through the installation dialog and so needs the
// user's consent. Each runs as an action of the library's queue (the package routine rewrites
// the package document): neither the system's broadcast, the window's start nor the sender waits
// on our dialogs, and no save, pass or removal runs while the document changes.

#include <windows.h>

#include <functional>
#include <string>

#include "Glyphard/packages/PackageInstallation.h"
#include "Glyphard/library/LibraryActionQueue.h"

namespace glyphard::library {
class CPackage;
}

namespace glyphard {

class PackageInstaller {
public:
    struct Environment {
        HWND mainWindow = nullptr;
        std::wstring programFolder;
        std::wstring fontFolder;  // the package fallback store
        std::wstring webPageUrl;  // HanvaFontURL
        std::function<std::wstring()> signedInUserId;
        // Queues an installation as a library action.
        std::function<bool(library::LibraryActionQueue::Body)> runAction;
        // Inside the action, before the package routine reads the document: the library's
        // unsaved choices are written to it.
        std::function<bool()> savePendingChanges;
        // Inside the action, after a change of the package document: read the library again and
        // refill the lists (its start-up pass keeps the action).
        std::function<void(library::LibraryActionQueue::Run&)> reloadLibrary;
        // Opens the maker's web page from the installation dialog (tests replace it).
        std::function<void(const std::wstring& url)> openPage;
    };

    PackageInstaller(library::CPackage& package, Environment environment);

    // Inside a library action: 0 after the installation dialog was shown, -1 when no package
    // file was found.
    int InstallPackage(const std::wstring& path, library::LibraryActionQueue::Run& run);

    // Command 1079: a file dialog for "*.pck"; the chosen file is queued.
    void ChoosePackageFile();
    // The "install" argument and WM_COPYDATA: only the path of an existing package file is
    // accepted. The installation is queued, so neither the window's start nor the sender waits
    // on the dialogs; true when it was queued.
    bool QueuePackageFile(const std::wstring& path);
    // WM_DEVICECHANGE: a volume that arrives with "package.pck" at its root is offered.
    void OnDeviceChange(WPARAM event, LPARAM data);

    bool Installing() const { return installing_; }

private:
    // `askFirst`: a drive arrived, the user is asked before anything is installed.
    bool Queue(const std::wstring& path, bool askFirst);

    library::CPackage& package_;
    Environment env_;
    bool installing_ = false;
};

}  // namespace glyphard

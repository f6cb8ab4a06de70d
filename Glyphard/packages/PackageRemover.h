#pragma once
// Removing an installed package from the computer: its fonts leave the system and the library
// folders (fonts another installed package also uses stay), its entry leaves the package
// document, and the lists and the group tree are built again without a registration pass.
// Packages of the account's catalogue are not removed here; they go at sign-out. A removal runs
// as an action of the library's queue, from the question to the rebuilt lists, and once begun
// it runs to its end (a close waits for it): a package half removed would be worse.

#include <windows.h>

#include <functional>
#include <string>

#include "Glyphard/packages/PackageListView.h"
#include "Glyphard/library/LibraryActionQueue.h"
#include "winkit/ProgressBar.h"

namespace glyphard::activation {
class FontRegistrationEngine;
}
namespace glyphard::library {
class CPackage;
}

namespace common {
class XmlNode;
}

namespace glyphard {

class PackageRemover {
public:
    struct Views {
        // Empties the group tree, the font list and the package list.
        std::function<void()> clearViews;
        // Builds them again from the documents (this refills the package list), sets the tree's
        // check boxes from the ACTIVE flags and clears the preview face; no registration pass.
        std::function<void()> rebuildViews;
        // Queues a removal as a library action.
        std::function<bool(library::LibraryActionQueue::Body)> runAction;
    };

    PackageRemover(HWND mainWindow, PackageListView& list, winkit::ProgressBar& progress, library::CPackage& package,
                   activation::FontRegistrationEngine& engine, Views views);

    // Command 1070.
    void RemoveSelectedPackage();
    // WM_USER+3: 0 when the removal of the selected row was queued, -1 without a selection.
    LRESULT OnRemoveMessage();
    // Queues the removal of the package in that row of the package list.
    bool QueueRemoval(int row);
    // Inside a library action: removes the package of that code when the list still shows it.
    // True when the removal ran; false when the package has no code, is gone or the user declined.
    bool RemovePackage(const std::wstring& code, const std::wstring& displayName, const library::LibraryActionQueue::Run& run);

    bool Removing() const { return removing_; }
    // The system fonts folder of the maker's typefaces (tests give a folder of their own).
    void SetSystemFontsFolder(std::wstring folder) { systemFontsFolder_ = std::move(folder); }

private:
    void RemoveFontsOf(const std::wstring& packageName, const std::wstring& packageCode, common::XmlNode& package);
    void RemoveMakerTypefaces();

    HWND mainWindow_;
    PackageListView& list_;
    winkit::ProgressBar& progress_;
    library::CPackage& package_;
    activation::FontRegistrationEngine& engine_;
    Views views_;
    std::wstring systemFontsFolder_;
    bool removing_ = false;
};

}  // namespace glyphard

#pragma once
// Removing an installed package from the computer: its fonts leave the system and the library
// folders (fonts another installed package also uses stay), its entry leaves the package
// document, and the lists and the group tree are built again without a registration pass.
// Packages of the account's catalogue are not removed here; they go at sign-out.

#include <windows.h>

#include <functional>
#include <string>

#include "PackageListView.h"
#include "winkit/ProgressBar.h"

class CPackage;
class XmlNode;
class FontRegistrationEngine;

namespace glyphard {

class PackageRemover {
public:
    struct Views {
        // Empties the group tree, the font list and the package list.
        std::function<void()> clearViews;
        // Builds them again from the documents (this refills the package list), sets the tree's
        // check boxes from the ACTIVE flags and clears the preview face; no registration pass.
        std::function<void()> rebuildViews;
        // True while no removal may start: a font loading pass or an installation is at work.
        std::function<bool()> mustWait;
    };

    PackageRemover(HWND mainWindow, PackageListView& list, winkit::ProgressBar& progress, CPackage& package,
                   FontRegistrationEngine& engine, Views views);

    // Command 1070.
    void RemoveSelectedPackage();
    // WM_USER+3: 0 when a removal ran for the selected row, -1 without a selection or while the
    // library is busy.
    LRESULT OnRemoveMessage();
    // True when the removal ran; false when the row has no code or the user declined.
    bool RemovePackage(int row);

    bool Removing() const { return removing_; }
    // The system fonts folder of the maker's typefaces (tests give a folder of their own).
    void SetSystemFontsFolder(std::wstring folder) { systemFontsFolder_ = std::move(folder); }

private:
    // Tells the user to try again when the library is busy; true then.
    bool RefusedWhileBusy();
    void RemoveFontsOf(const std::wstring& packageName, const std::wstring& packageCode, XmlNode& package);
    void RemoveMakerTypefaces();

    HWND mainWindow_;
    PackageListView& list_;
    winkit::ProgressBar& progress_;
    CPackage& package_;
    FontRegistrationEngine& engine_;
    Views views_;
    std::wstring systemFontsFolder_;
    bool removing_ = false;
};

}  // namespace glyphard

#pragma once
// The main window's package page and package entry points in one piece: the package list
// (1007) and the removal progress bar (1019), the removal (button 1070, WM_USER+3), the file
// dialog (command 1079), removable drives (WM_DEVICECHANGE), paths sent by other programs
// (WM_COPYDATA) and the "install" argument. The main window hands its messages to
// HandleMessage and builds the package list through AddPackageRow.

#include <windows.h>

#include <memory>
#include <optional>

#include "PackageInstaller.h"
#include "PackageListView.h"
#include "PackageRemover.h"
#include "winkit/ProgressBar.h"

class CPackage;
class FontRegistrationEngine;

namespace glyphard {

// WM_USER+3: remove the package selected in the list.
inline constexpr UINT kRemoveSelectedPackageMessage = WM_USER + 3;

class PackagePart {
public:
    struct Environment {
        PackageInstaller::Environment install;  // its mainWindow is set by Attach
        PackageRemover::Views views;
    };

    PackagePart(CPackage& package, FontRegistrationEngine& engine);

    // Attaches the list and the progress bar of the main window (when it has them) and makes the
    // entry points ready. Once, from the main window's initialisation.
    void Attach(HWND mainWindow, Environment environment);

    // The messages of this part; true when handled, with the window's answer in `result`.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The package list's rows, for the group tree's builders.
    void AddPackageRow(const _FontInfo& record, int count) { list_.AddPackageRow(record, count); }
    void ClearPackageList() { list_.DeleteAll(); }

    // An installation or a removal is running (its loop dispatches messages meanwhile).
    bool Busy() const;

    PackageListView& List() { return list_; }
    PackageInstaller* Installer() { return installer_.get(); }
    PackageRemover* Remover() { return remover_.get(); }

private:
    CPackage& package_;
    FontRegistrationEngine& engine_;
    PackageListView list_;
    winkit::ProgressBar progress_;
    std::unique_ptr<PackageInstaller> installer_;
    std::unique_ptr<PackageRemover> remover_;
};

}  // namespace glyphard

/*
 * Admits one updater per session of work, then runs its window modally. The mutex handle lives
 * until InitInstance returns, so it covers the whole update.
 */
#include "GlyphardUpdaterApp.h"

#include <windows.h>
#include <commctrl.h>

#include "AppFileNames.h"
#include "GlyphardUpdaterDlg.h"
#include "ModulePath.h"
#include "winkit/Handles.h"

using common::ProgramFolder;
using common::kUpdaterMutexName;

namespace glyphard::updater {

int CGlyphardUpdaterApp::InitInstance() {
    winkit::KernelHandle instanceMutex(::CreateMutexW(nullptr, FALSE, kUpdaterMutexName));
    if (!instanceMutex || ::GetLastError() == ERROR_ALREADY_EXISTS) return 0;  // another updater works

    // The progress bar class must be registered before the dialog's controls are created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    const std::wstring folder = ProgramFolder();
    if (folder.empty()) return 1;
    CGlyphardUpdaterDlg window(folder);
    window.DoModal();
    return 0;
}

}  // namespace glyphard::updater

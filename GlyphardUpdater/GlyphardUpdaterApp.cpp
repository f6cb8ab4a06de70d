#include "GlyphardUpdater/GlyphardUpdaterApp.h"

#include <windows.h>
#include <commctrl.h>

#include "common/settings/AppFileNames.h"
#include "GlyphardUpdater/GlyphardUpdaterDlg.h"
#include "common/settings/ModulePath.h"
#include "common/settings/ProgramInstance.h"
#include "winkit/Handles.h"

using common::ClaimProgramName;
using common::NameClaim;
using common::ProgramFolder;
using common::ProgramName;
using common::kUpdaterMutexName;

namespace glyphard::updater {

int CGlyphardUpdaterApp::InitInstance() {
    // Only another updater of ours holds it back: a name any program of the user took first
    // must not keep every update from installing.
    const ProgramName name = ClaimProgramName(kUpdaterMutexName);
    if (name.claim == NameClaim::kHeldByUs) return 0;

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    const std::wstring folder = ProgramFolder();
    if (folder.empty()) return 1;
    CGlyphardUpdaterDlg window(folder);
    window.DoModal();
    return 0;
}

}  // namespace glyphard::updater

// The library in the main window: the reload (WM_USER+4) and the save, deferred after changes
// and immediate at close and before the hand-off to the updater.
#include "GlyphardDlg.h"
#include "MainWindowTimerIds.h"
#include "log/Log.h"

namespace glyphard {

void CGlyphardDlg::RequestLibraryReload() { ::PostMessageW(Window(), kReloadLibraryMessage, 0, 0); }

void CGlyphardDlg::OnReloadLibrary() {
    if (isClosing_) return;
    // The pass works on the library's tables without locks: nothing reloads them under it.
    if (parts_.browser->PassRunning()) {
        reloadPending_ = true;
        StartTimer(kReloadRetryTimer, kReloadRetryMs);
        return;
    }
    reloadPending_ = false;
    pages_->SelectTab(pages_->Current());
    parts_.browser->ClearTree();
    parts_.packages->ClearList();
    const bool packagesPresent = library_.InitPackage();
    if (parts_.signIn->IsSignedIn()) parts_.signIn->LoadCatalogue();
    parts_.packages->LoadList();
    parts_.browser->LoadLibrary(packagesPresent);
}

void CGlyphardDlg::ClearLibraryView() {
    parts_.browser->ClearTree();
    parts_.packages->ClearList();
}

void CGlyphardDlg::RebuildLibraryView() {
    ClearLibraryView();
    parts_.packages->LoadList();
    parts_.browser->RebuildTree(library_.IsPackageDocumentPresent());
}

void CGlyphardDlg::ScheduleLibrarySave() { StartTimer(kDeferredSaveTimer, kDeferredSaveDelayMs); }

bool CGlyphardDlg::SaveEverythingNow() {
    SaveSettings();
    if (parts_.browser->PassRunning()) return false;
    StopTimer(kDeferredSaveTimer);
    if (library_.SaveLibrary()) return true;
    WriteLog(L"[ERROR][CGlyphardDlg::SaveEverythingNow] the library could not be saved\n");
    ScheduleLibrarySave();
    return false;
}

void CGlyphardDlg::SaveLibraryNow() {
    StopTimer(kDeferredSaveTimer);
    if (parts_.browser->PassRunning()) {
        // Saved once the pass has let go of the tables.
        ScheduleLibrarySave();
        return;
    }
    if (!library_.SaveLibrary()) {
        // Another program may hold the document for a moment: the change is saved on a later try.
        WriteLog(L"[ERROR][CGlyphardDlg::SaveLibrary] the library could not be saved; trying again\n");
        ScheduleLibrarySave();
    }
}

}  // namespace glyphard

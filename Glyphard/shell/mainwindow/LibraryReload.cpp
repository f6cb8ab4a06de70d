// The library in the main window: the reload (WM_USER+4) and the save, deferred after changes
// and immediate at close and before the hand-off to the updater. Each runs as an action of the
// library's queue, or while nothing else runs.
#include "GlyphardDlg.h"
#include "MainWindowTimerIds.h"
#include "log/Log.h"

using glyphard::library::LibraryAction;
using glyphard::library::LibraryActionQueue;
using glyphard::library::LibrarySaveResult;

using common::WriteLog;

namespace glyphard {

void CGlyphardDlg::RequestLibraryReload() {
    Actions().Enqueue(LibraryAction::kReload, [this](LibraryActionQueue::Run& run) { ReloadLibrary(run); });
}

void CGlyphardDlg::ReloadLibrary(LibraryActionQueue::Run& run) {
    if (isClosing_ || run.StopRequested()) return;
    // The documents are read again: choices not yet saved go to them first.
    SavePendingLibraryChanges();
    pages_->SelectTab(pages_->Current());
    parts_.browser->ClearTree();
    parts_.packages->ClearList();
    const bool packagesPresent = library_.InitPackage();
    if (parts_.signIn->IsSignedIn()) parts_.signIn->LoadCatalogue();
    parts_.packages->LoadList();
    parts_.browser->LoadLibrary(packagesPresent, run);
    libraryLoaded_ = true;
}

void CGlyphardDlg::AddCatalogueToLibrary(LibraryActionQueue::Run& run) {
    parts_.packages->ClearList();
    parts_.packages->LoadList();
    parts_.browser->StartOnlineLibrary(run);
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

void CGlyphardDlg::ScheduleLibrarySave() {
    libraryDirty_ = true;
    saveAttempts_ = 0;
    StartTimer(kDeferredSaveTimer, kDeferredSaveDelayMs);
}

// The about dialog's update button, before the hand-off: saved at once when no action holds the
// library (nothing else can start while this runs); otherwise the user is asked to try again.
bool CGlyphardDlg::SaveEverythingNow() {
    SaveSettings();
    if (Actions().Busy()) return false;
    StopTimer(kDeferredSaveTimer);
    if (SaveLibraryNow().Saved()) return true;
    ScheduleLibrarySave();
    return false;
}

// Timer 4: the save waits its turn like every other action, so it never writes a document that
// an installation or a removal is changing.
void CGlyphardDlg::OnDeferredSaveTimer() {
    StopTimer(kDeferredSaveTimer);
    Actions().EnqueueOnce(LibraryAction::kSave, [this](LibraryActionQueue::Run&) {
        if (!libraryDirty_) return;
        if (SaveLibraryNow().Saved()) return;
        if (++saveAttempts_ < kDeferredSaveAttempts) {
            WriteLog(L"[ERROR][CGlyphardDlg::SaveLibrary] the library could not be saved (%d); trying again\n",
                     saveAttempts_);
            StartTimer(kDeferredSaveTimer, kDeferredSaveDelayMs);
        } else {
            WriteLog(L"[ERROR][CGlyphardDlg::SaveLibrary] the library could not be saved (%d); the close tries again\n",
                     saveAttempts_);
        }
    });
}

bool CGlyphardDlg::SavePendingLibraryChanges() {
    if (!libraryDirty_) return true;
    StopTimer(kDeferredSaveTimer);
    return SaveLibraryNow().Saved();
}

LibrarySaveResult CGlyphardDlg::SaveLibraryNow() {
    LibrarySaveResult result = library_.SaveLibrary();
    if (result.Saved()) {
        libraryDirty_ = false;
    } else {
        for (const std::wstring& document : result.failedDocuments) {
            WriteLog(L"[ERROR][CGlyphardDlg::SaveLibrary] %ls", document.c_str());
        }
    }
    return result;
}

}  // namespace glyphard

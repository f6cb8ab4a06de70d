// The library in the main window: the reload (WM_USER+4) and the save, deferred after changes
// and immediate at close and before the hand-off to the updater. Each runs as an action of the
// library's queue, or while nothing else runs.
#include "Glyphard/mainwindow/GlyphardDlg.h"
#include "Glyphard/mainwindow/MainWindowTimerIds.h"
#include "common/log/Log.h"

using glyphard::library::LibraryAction;
using glyphard::library::LibraryActionQueue;
using glyphard::library::LibrarySaveResult;

using common::WriteLog;

namespace glyphard {

void CGlyphardDlg::RequestLibraryReload() {
    Actions().Enqueue(LibraryAction::kReload, [this](LibraryActionQueue::Run& run) { ReloadLibrary(run); });
}

// The package document of a large library takes seconds to read: it is read on a thread while
// the window answers, and the reload holds the queue until the window has taken the result over.
// A stop (close, sign-out) drops the read: the library still has the tree it had, which was
// saved before the read began.
void CGlyphardDlg::ReloadLibrary(LibraryActionQueue::Run& run) {
    if (isClosing_ || run.StopRequested()) return;
    // The documents are read again: choices not yet saved go to them first.
    SavePendingLibraryChanges();
    pages_->SelectTab(pages_->Current());
    parts_.browser->ClearTree();
    parts_.packages->ClearList();
    if (library_.m_packagePath.empty()) WriteLog(L"[CPackage::LoadPackageFile] Package.dat Not Found\n");
    if (!packageReader_.Start(library_.m_packagePath)) {
        PackageDocumentRead read;
        ReadPackageDocument(library_.m_packagePath, read);
        AdoptLibrary(read, run);
        return;
    }
    reloadHeld_ = run.Keep();
    run.OnStopRequested([this] {
        packageReader_.Drop();
        reloadHeld_.Release();
    });
}

void CGlyphardDlg::OnPackageDocumentRead(PackageDocumentReader::ReadId id) {
    std::unique_ptr<PackageDocumentRead> read = packageReader_.Take(id);
    if (read == nullptr) return;
    Actions().Resume(reloadHeld_, [this, &read](LibraryActionQueue::Run& run) { AdoptLibrary(*read, run); });
}

void CGlyphardDlg::AdoptLibrary(PackageDocumentRead& read, LibraryActionQueue::Run& run) {
    library_.AdoptPackageDocument(read.root, read.present);
    if (parts_.signIn->IsSignedIn()) parts_.signIn->LoadCatalogue();
    parts_.packages->BeginList(std::move(read.packageRows));
    parts_.browser->BeginLibrary(std::move(read.branch));
    FillLibraryView(run);
}

// The package list and the group tree get their rows a share per message (a library of 100,000
// fonts has thousands), the reload holding the queue; then the pass starts. A stop ends the
// reload where it is: a close does not need the rest, a sign-out reloads anew.
void CGlyphardDlg::FillLibraryView(LibraryActionQueue::Run& run) {
    if (run.StopRequested()) return;
    const winkit::SliceBudget budget;
    const bool filled = parts_.packages->FillListSlice(budget) && parts_.browser->FillTreeSlice(budget);
    if (!filled && ::PostMessageW(Window(), kLibraryFillMessage, 0, 0)) {
        reloadHeld_ = run.Keep();
        run.OnStopRequested([this] { reloadHeld_.Release(); });
        return;
    }
    if (!filled) {
        // The window's message queue is full: the rest at once rather than a reload that never ends.
        parts_.packages->FillListSlice(winkit::SliceBudget::Unlimited());
        parts_.browser->FillTreeSlice(winkit::SliceBudget::Unlimited());
    }
    parts_.browser->StartLibraryPass(run);
    libraryLoaded_ = true;
}

void CGlyphardDlg::OnLibraryFillMessage() {
    Actions().Resume(reloadHeld_, [this](LibraryActionQueue::Run& run) { FillLibraryView(run); });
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

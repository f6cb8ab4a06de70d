#pragma once
// A main-window host for tests of one page: the window's calls that such a test never looks at
// do nothing, and the library's queue is a real one on the test's thread. A test host derives
// from it and implements what the page under test needs.

#include <string>

#include "Glyphard/library/PostedActionQueue.h"
#include "Glyphard/parts/IMainWindowHost.h"

class QuietMainWindowHost : public glyphard::IMainWindowHost {
public:
    glyphard::library::LibraryActionQueue& Actions() override { return actions.Queue(); }
    bool RunLibraryAction(glyphard::library::LibraryAction kind, glyphard::library::LibraryActionQueue::Body body,
                          glyphard::ActionStart start) override {
        return start == glyphard::ActionStart::kStoppingCurrent
                   ? Actions().EnqueueStoppingCurrent(kind, std::move(body))
                   : Actions().Enqueue(kind, std::move(body));
    }
    // Nothing runs, is kept or waits in the library's queue.
    bool ActionsIdle() { return !Actions().Busy() && Actions().Waiting() == 0; }

    bool IsShown() const override { return true; }
    bool FirstRun() const override { return false; }
    void StopTimer(UINT_PTR) override {}
    bool SavePendingLibraryChanges() override { return true; }
    void ReloadLibrary(glyphard::library::LibraryActionQueue::Run&) override {}
    bool LibraryLoaded() const override { return true; }
    void AddCatalogueToLibrary(glyphard::library::LibraryActionQueue::Run&) override {}
    void ShowSignedIn() override {}
    void ShowSignedOut() override {}
    void SaveSettings() override {}
    bool SaveEverythingNow() override { return true; }
    void DeactivateAllFonts() override {}
    std::wstring FeedbackPageURL() const override { return {}; }
    std::wstring SubIdPageURL() const override { return {}; }
    std::wstring SignedInUserId() const override { return {}; }
    void ClearLibraryView() override {}
    void RebuildLibraryView() override {}

    glyphard::library::PostedActionQueue actions;
};

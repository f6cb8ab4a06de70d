#pragma once
// What the main window offers the parts that plug into it (font browser, sign-in, packages,
// update and companion programs, the settings and about dialogs). A part receives the host in
// its factory and keeps the reference: the host outlives every part.
//
// Everything here runs on the main window's thread, except the three state reads marked
// "any thread", which worker threads may call.

#include <windows.h>

#include <string>

#include "Glyphard/library/LibraryActionQueue.h"

namespace glyphard::activation {
class FontRegistrationEngine;
class IProgressView;
}
namespace glyphard::library {
class CPackage;
}

namespace glyphard {

// The main window's timers.
enum MainWindowTimer : UINT_PTR {
    kKeepAliveTimer = 1,     // sign-in part: every PingInterval while signed in
    kTrayRetryTimer = 3,     // the window: retry adding the notification-area icon
    kDeferredSaveTimer = 4,  // the window: save the library 3 s after the last change
    kFontListFillTimer = 5,  // the window starts it; the font browser fills the list
};
inline constexpr UINT kDeferredSaveDelayMs = 3000;

// Pages behind the tab buttons 1111-1114.
enum MainWindowPage : int { kHomePage = 0, kFontPage = 1, kPackagePage = 2, kQuestionsPage = 3 };
inline constexpr int kPageCount = 4;

// The program's own window messages.
inline constexpr UINT kTrayIconMessage = WM_USER + 1;       // from the notification-area icon
inline constexpr UINT kRemovePackageMessage = WM_USER + 3;  // remove the package selected in 1007
inline constexpr UINT kReloadLibraryMessage = WM_USER + 4;  // reload the library (post it)
inline constexpr UINT kCompanionReadyMessage = WM_USER + 5; // the companion download has ended
// WM_CLOSE's wParam is the close code: 0 asks the user first, -1 ends without saving or
// releasing anything, any other value closes without a question.
inline constexpr WPARAM kCloseWithoutQuestion = 1;

// How a new library action treats the one that runs: it waits for it, or (a sign-out, whose
// release undoes what the running start-up pass registers) asks it to stop first.
enum class ActionStart { kAfterCurrent, kStoppingCurrent };

class IMainWindowHost {
public:
    virtual ~IMainWindowHost() = default;

    virtual HWND Window() const = 0;
    // The library of the run: package document, font tables, catalogue (CPiece). Its tables
    // change only inside actions of Actions().
    virtual library::CPackage& Library() = 0;
    // The registration engine over Library() and the system font table.
    virtual activation::FontRegistrationEngine& Registration() = 0;
    // The main window's progress window (created hidden at start), as the parts drive it.
    virtual activation::IProgressView& Progress() = 0;

    // The library's one queue of actions.
    virtual library::LibraryActionQueue& Actions() = 0;
    // Queues `body` as an action; when another action runs, the user is told that this one
    // follows. False once the program closes.
    virtual bool RunLibraryAction(library::LibraryAction kind, library::LibraryActionQueue::Body body, ActionStart start) = 0;

    virtual int CurrentTab() const = 0;
    virtual bool IsShown() const = 0;    // any thread
    virtual bool IsClosing() const = 0;  // any thread
    // True during the first start (the registry's First2 was "Yes"), for the whole run.
    virtual bool FirstRun() const = 0;   // any thread

    // Timers of the table above. Starting a running timer restarts it.
    virtual void StartTimer(UINT_PTR id, UINT intervalMs) = 0;
    virtual void StopTimer(UINT_PTR id) = 0;
    // After every on/off change (inside the action that made it): the library is saved 3 s after
    // the last call, as an action of its own.
    virtual void ScheduleLibrarySave() = 0;
    // Inside an action that reads a document the library has unsaved changes of (a reload, an
    // installation): the changes are written first. False when they could not be.
    virtual bool SavePendingLibraryChanges() = 0;
    // Queues the library reload (WM_USER+4 does the same).
    virtual void RequestLibraryReload() = 0;
    // Inside an action (a sign-out, an installation): the library reload itself. Its start-up
    // pass keeps the action until the pass has finished.
    virtual void ReloadLibrary(library::LibraryActionQueue::Run& run) = 0;
    // The library was loaded once (the tree stands); a later sign-in adds only its catalogue.
    virtual bool LibraryLoaded() const = 0;
    // Inside the sign-in action, with the library loaded: the catalogue just loaded joins the
    // package list and the tree, and the start-up pass registers its fonts (keeping `run`).
    virtual void AddCatalogueToLibrary(library::LibraryActionQueue::Run& run) = 0;

    // After a successful sign-in: page addresses with the user part, button 1060's signed-in
    // pictures, the status line (ISignInPart::UpdateStatus).
    virtual void ShowSignedIn() = 0;
    // After sign-out: page addresses formed afresh, button 1060's signed-out pictures.
    virtual void ShowSignedOut() = 0;
    // Writes the registry settings now (also done at close).
    virtual void SaveSettings() = 0;
    // Writes the library and the settings now, before the program hands over to the updater and
    // ends without its close sequence. False when the library could not be written (an action
    // holds it, or the write failed): the hand-off must not go on.
    virtual bool SaveEverythingNow() = 0;
    // Inside an action: releases every font of both tables with the progress window showing (as
    // at close and sign-out), then empties the font and package lists and announces the change.
    virtual void DeactivateAllFonts() = 0;
    // The addresses of the embedded pages as they are now.
    virtual std::wstring FeedbackPageURL() const = 0;
    virtual std::wstring SubIdPageURL() const = 0;
    // The signed-in user's ID (empty when nobody is signed in).
    virtual std::wstring SignedInUserId() const = 0;
    // Inside the removal of a package: the group tree, the font list and the package list are
    // emptied before its records go; then built again from the library's documents without a
    // registration pass.
    virtual void ClearLibraryView() = 0;
    virtual void RebuildLibraryView() = 0;
};

}  // namespace glyphard

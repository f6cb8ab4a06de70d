#pragma once
// Seam of the font browser (group tree 1031, font list 1002, search 1025/1116, preview 1023 with
// its size 1076/1129/1130 and colours 1118/1119, layout 1127, switch-all 1110, menu 211) and of
// the start-up font loading pass.
//
// The main window owns the controls: they exist in template 102, the window places them,
// shows them with their page, gives them the interface font and skins the image buttons. The
// part attaches its own control classes to them (winkit::Control::Attach(window, id)), so the
// controls' notifications (WM_NOTIFY, custom draw, clicks) reach the part's classes directly.
// Whatever the part's controls ask that switches fonts or fills the list runs as an action of
// the library's queue (IMainWindowHost::RunLibraryAction).
//
// Implemented in Glyphard/browser/ (CreateFontBrowserPart).

#include <windows.h>

#include <memory>
#include <optional>

#include "Glyphard/parts/IMainWindowHost.h"
#include "Glyphard/library/LibraryBranches.h"
#include "winkit/SliceBudget.h"

namespace glyphard {

class IFontBrowserPart {
public:
    virtual ~IFontBrowserPart() = default;

    // Start-up (OnInitDialog): the controls are placed. Attach to them, make the list's columns
    // and the image lists.
    virtual void Attach() = 0;
    // After the first sight, once the interface typeface is loaded: the lists and the tree take
    // it, and it is registered for the library's use (ReleaseInterfaceFont undoes that).
    virtual void AttachInterfaceFont() = 0;

    // Inside a library action (reload, removal, close): empty the font list and the group tree.
    virtual void ClearTree() = 0;
    // Inside the reload action, its last steps: the window has taken over the package document
    // read on a thread (`packages` is its branch, none without packages) and, when signed in, the
    // sign-in part has loaded the catalogue. BeginLibrary takes the tree's branches; the window
    // calls FillTreeSlice a message at a time until it returns true (thousands of packages take
    // many messages), then StartLibraryPass starts the font loading pass, which keeps the action
    // (`run`) until it has finished.
    virtual void BeginLibrary(std::optional<GroupBranch> packages) = 0;
    virtual bool FillTreeSlice(const winkit::SliceBudget& budget) = 0;
    virtual void StartLibraryPass(library::LibraryActionQueue::Run& run) = 0;
    // Inside the sign-in action: the catalogue's branches join the tree and the pass registers
    // them; the branches already in the tree are not walked again.
    virtual void StartOnlineLibrary(library::LibraryActionQueue::Run& run) = 0;
    // Inside the removal action: the tree's branches built again from the documents as they are
    // now, check boxes from the ACTIVE flags, the preview without a face; no registration pass.
    virtual void RebuildTree(bool packagesPresent) = 0;
    // Inside an action that released every font: the font list is emptied.
    virtual void EmptyList() = 0;
    // The library's queue changed (an action began, ended or waits): what the page says follows.
    virtual void OnActionsChanged() = 0;

    // The font page was shown: expand the tree's selected item and give the tree the focus. When
    // the font list is empty the window starts timer 5 itself.
    virtual void OnFontPageShown() = 0;
    // Timer 5 fired (already stopped): fill the list for the tree's current item, keep that
    // item visible, sort the list.
    virtual void FillFontList() = 0;

    // Enter in the search edit 1025: its text becomes the search text and the search runs.
    virtual void OnSearchEnter() = 0;
    // Enter in the size edit 1076: the size is applied.
    virtual void OnSizeEnter() = 0;
    // WM_COMMAND of 1110, 1116, 1118, 1119, 1127, 1129, 1130, 32783, 32784 (`code` is the
    // notification code). True when handled.
    virtual bool OnCommand(UINT id, UINT code) = 0;
    // After the settings dialog, when ActiveType changed: re-select the tree's item, refill.
    virtual void OnActiveTypeChanged() = 0;
    // The hand cursor over the font page's clickable areas (a control of the window under it).
    virtual bool WantsHandCursor(HWND control) const = 0;
    // The font list's sort order, saved with the settings.
    virtual bool SortAscending() const = 0;

    // Inside the close action or at the end of the Windows session: the interface typeface the
    // page registered leaves the system font table.
    virtual void ReleaseInterfaceFont() = 0;
};

std::unique_ptr<IFontBrowserPart> CreateFontBrowserPart(IMainWindowHost& host);

}  // namespace glyphard

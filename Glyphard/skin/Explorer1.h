#pragma once
// The web browser control as placed on a dialog: a child window hosting the control through our
// own OLE container, and a filter of the mouse messages headed for the page: no context menu
// (right presses are swallowed) and no drag-selection (movement with the left button held is
// swallowed). The host stays hidden until a page has been asked for, so without a browser or
// while offline the skin under it shows. The page stays within the address the program showed it
// at; links elsewhere, new windows and downloads go to the user's browser, started by the
// desktop's shell (PageNavigation.h, WebHostSite.h).

#include <windows.h>
#include <exdisp.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "Glyphard/skin/WebBrowser2.h"
#include "winkit/Window.h"

namespace glyphard {

class WebHostSite;

// The mouse filter's rule, apart from windows: true when `message` is swallowed. `leftHeld` is the
// filter's memory of the left button.
bool WebPageSwallows(UINT message, bool& leftHeld);

class CExplorer1 : public winkit::Window {
public:
    CExplorer1() = default;
    ~CExplorer1() override;

    // Creates the host as child `id` of `parent` at `bounds` (parent client pixels), hidden, and
    // the browser control in it; true when the host exists (the control may be missing).
    bool Create(HWND parent, int id, const RECT& bounds);
    // Replaces the dialog item `id` (a placeholder) by the host at the same place.
    bool CreateInPlaceOf(HWND dialog, int id);

    // Shows the host and asks the control for `address`, which becomes the page's home: the
    // page may go wherever its scheme, host and port lead. False (host hidden) without a control.
    bool Navigate(const std::wstring& address);
    bool HasBrowser() const noexcept { return browser_.Exists(); }
    const std::wstring& LastAddress() const noexcept { return browser_.LastAddress(); }
    int DocumentsCompleted() const noexcept { return documentsCompleted_; }
    bool LeftButtonHeld() const noexcept { return leftHeld_; }

    // Applies the filter to a message for the host or any window inside it; true: swallowed.
    bool FilterMessage(const MSG& message);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateBrowser();
    void DestroyBrowser();
    void OpenOutside();

    CWebBrowser2 browser_;
    IOleObject* object_ = nullptr;
    WebHostSite* site_ = nullptr;
    IConnectionPoint* events_ = nullptr;
    DWORD eventsCookie_ = 0;
    bool oleStarted_ = false;
    bool leftHeld_ = false;
    int documentsCompleted_ = 0;
    std::vector<std::wstring> outside_;  // for the user's browser, once the event is over
};

}  // namespace glyphard

#pragma once
// The controls of the main window's template as the skin lays them out: where each one sits,
// on which pages it shows, and the pictures of the image buttons. Buttons of a page get their
// pictures the first time the page is shown, and the start decodes only what its first paint
// shows, so a start pays only for what it shows.

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "Glyphard/mainwindow/FirstSightButtons.h"
#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/parts/IMainWindowHost.h"
#include "winkit/Gdi.h"

namespace glyphard {

// Image buttons by control identifier.
using ButtonSet = std::map<int, std::unique_ptr<CGdipButton>>;

class MainWindowControls {
public:
    // The image buttons of `pages` (bits of 1 << page), and of the header and footer when
    // `withHeaderAndFooter`, with every picture decoded. Touches no window and no member, so it
    // may run on another thread.
    static ButtonSet PrepareButtons(unsigned pages, bool withHeaderAndFooter);

    // Places every control of `window` on the skin's pixels and gives the buttons of the header,
    // the footer and the home page their first-sight pictures from `pictures`.
    void Attach(HWND window, const FirstSightPictures& pictures);
    // The image buttons with every state take the place of the first-sight ones, one button of
    // `buttons` at a time; true when none is left.
    bool AdoptOne(ButtonSet& buttons);
    // The buttons' tooltips (their windows are made when the pointer first rests on a button).
    void AddToolTips();

    // Hides the controls of every page, then shows those of `page`. A web page's control is left
    // to MainWindowPages, a control its part shows itself (the removal progress bar) stays hidden.
    void ShowPage(int page);
    // The tab of `page` shows its selected picture, the others their normal one.
    void SelectTab(int page);
    // Button 1060: the signed-in or the signed-out pictures.
    void ShowSignInButton(bool signedIn);

    // The interface font of every descendant window (SetUIFont): `face` at `height` pixels, 14
    // when 0. Nothing changes when the font cannot be made.
    void SetUIFont(const wchar_t* face, int height);
    // The same in slices: BeginUIFont makes the font, each ApplyUIFontSlice gives it to a few
    // windows and is true once every descendant has it.
    void BeginUIFont(const wchar_t* face, int height);
    bool ApplyUIFontSlice();

    // The image button `id` (with every state), or null.
    CGdipButton* Button(int id);
    // The pages whose image buttons are there with every state.
    static constexpr unsigned kFirstSightPages = 1u << kHomePage;

private:
    void AttachButton(int id, std::unique_ptr<CGdipButton> button);
    void LoadSignInPictures(CGdipButton& button) const;
    UINT FirstSightPicture(int id, UINT normal, UINT selected) const;
    bool HasButton(int id) const { return buttons_.count(id) != 0 || firstSight_.count(id) != 0; }

    HWND window_ = nullptr;
    ButtonSet buttons_;
    std::map<int, std::unique_ptr<FirstSightButton>> firstSight_;
    unsigned preparedPages_ = 0;
    int selectedTab_ = -1;
    bool signedIn_ = false;
    bool toolTips_ = false;
    winkit::FontHandle uiFont_;
    winkit::FontHandle pendingFont_;      // being given to the windows below
    std::vector<HWND> pendingFontWindows_;
};

}  // namespace glyphard

#pragma once
// The controls of the main window's template as the skin lays them out: where each one sits,
// on which pages it shows, and the pictures of the image buttons. Buttons of a page get their
// pictures the first time the page is shown, so a start pays only for what it shows.

#include <windows.h>

#include <map>
#include <memory>

#include "GdipButton.h"
#include "parts/MainWindowHost.h"
#include "winkit/Gdi.h"

namespace glyphard {

class MainWindowControls {
public:
    // Places every control of `window` on the skin's pixels and skins the header and footer.
    void Attach(HWND window);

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

    // The image button `id`, or null.
    CGdipButton* Button(int id);

private:
    void SkinButtonsOf(unsigned pageBit);

    HWND window_ = nullptr;
    std::map<int, std::unique_ptr<CGdipButton>> buttons_;
    unsigned skinnedPages_ = 0;
    winkit::FontHandle uiFont_;
};

}  // namespace glyphard

#pragma once
// The buttons of the window's first sight: until the image buttons with all their states are
// decoded (a moment after the window shows), each button of the header, the footer and the home
// page draws its normal or selected picture from one atlas bitmap made at build time, so that a
// start decodes no PNG before the window is on screen.

#include <windows.h>

#include "winkit/Control.h"
#include "winkit/Gdi.h"

namespace glyphard {

// The atlas (IDB_FIRST_SIGHT_ATLAS, premultiplied alpha) and where each picture lies in it.
class FirstSightPictures {
public:
    FirstSightPictures() = default;
    ~FirstSightPictures();
    FirstSightPictures(const FirstSightPictures&) = delete;
    FirstSightPictures& operator=(const FirstSightPictures&) = delete;

    bool Load();
    bool Has(UINT picture) const;
    // Blends `picture` onto `dc` at (x, y); false when the atlas lacks it.
    bool Draw(HDC dc, UINT picture, int x, int y) const;

private:
    winkit::BitmapHandle atlas_;
    winkit::MemoryDc dc_;
    HGDIOBJ previous_ = nullptr;
};

class FirstSightButton final : public winkit::Control {
public:
    FirstSightButton(const FirstSightPictures& pictures, UINT picture) : pictures_(pictures), picture_(picture) {}

    void SetPicture(UINT picture);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    const FirstSightPictures& pictures_;
    UINT picture_;
};

}  // namespace glyphard

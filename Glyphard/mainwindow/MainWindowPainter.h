#pragma once
// The main window's surface: the background picture, the current page's picture and the
// new-version badge, composed once per change into an off-screen bitmap that every paint,
// erase and image-button background request copies from. Also the window's rounded outline.
//
// The home page over the background comes ready-made from the build (a plain bitmap, nothing
// to decode): the window's first sight costs one copy. The PNG pictures are decoded when
// another page is first shown.

#include <windows.h>

#include "Glyphard/skin/SkinImage.h"
#include "winkit/Gdi.h"

namespace glyphard {

class MainWindowPainter {
public:
    MainWindowPainter() = default;
    ~MainWindowPainter();
    MainWindowPainter(const MainWindowPainter&) = delete;
    MainWindowPainter& operator=(const MainWindowPainter&) = delete;

    // Loads the ready-made start page. Needs no window.
    void Load();

    void SetPage(int page);
    void SetBadge(bool shown);

    // Copies the composed surface to `dc`: the part of the client area at `origin` onwards.
    void PaintTo(HWND window, HDC dc, POINT origin, SIZE size);
    // WM_PAINT: the invalid part of the client area, in one copy.
    void Paint(HWND window);

    // Replaces the window's region by a rounded rectangle of its size.
    static void ApplyRoundedRegion(HWND window);

private:
    void Compose(HWND window);

    winkit::BitmapHandle startPage_;  // home page over the background, made at build time
    CSkinImage background_;
    CSkinImage pages_[4];
    CSkinImage badge_;
    int page_ = 0;
    bool badgeShown_ = false;
    bool composed_ = false;
    winkit::MemoryDc surfaceDc_;
    winkit::BitmapHandle surface_;
    HGDIOBJ surfacePrevious_ = nullptr;
};

}  // namespace glyphard

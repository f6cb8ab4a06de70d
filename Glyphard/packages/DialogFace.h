#pragma once
// Small drawing helpers shared by the package dialogs, whose faces are bitmaps of the skin with
// a few texts and pictures on them.

#include <windows.h>

#include <string>

#include "winkit/Gdi.h"

namespace glyphard::packages {

// A font of the interface typeface, `pixels` high.
winkit::FontHandle InterfaceGdiFont(int pixels, bool bold = false);

SIZE BitmapSize(HBITMAP bitmap);
// Copies the bitmap at (x, y), at most `clip` (its own size when clip is empty).
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, SIZE clip = {});

// One line of text in a rectangle, on a transparent background.
void DrawLabel(HDC dc, const std::wstring& text, RECT box, HFONT font, COLORREF colour, UINT format = DT_LEFT);

// Moves the window so that it is centred over `owner` (over the work area without one).
void CentreOver(HWND window, HWND owner);

// Moves the window as if its caption were dragged (a press on the face of a borderless dialog).
void DragWindow(HWND window);

}  // namespace glyphard::packages

#pragma once
// Small drawing helpers shared by the package dialogs, whose faces are bitmaps of the skin with
// a few texts and pictures on them.

#include <windows.h>

#include <string>

#include "winkit/Gdi.h"

namespace glyphard::packages {

// A font of the interface typeface, `pixels` high.
winkit::FontHandle InterfaceGdiFont(int pixels, bool bold = false);

// A bitmap resource of the program, as a DIB section; null when it is missing.
HBITMAP LoadFaceBitmap(UINT id);

SIZE BitmapSize(HBITMAP bitmap);
// Copies the bitmap at (x, y), at most `clip` (its own size when clip is empty).
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, SIZE clip = {});

// One line of text in a rectangle, on a transparent background.
void DrawLabel(HDC dc, const std::wstring& text, RECT box, HFONT font, COLORREF colour, UINT format = DT_LEFT);

}  // namespace glyphard::packages

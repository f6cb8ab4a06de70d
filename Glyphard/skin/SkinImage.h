#pragma once
// A picture painted by a window (not a control): a place, a normal and an optional alternate
// picture, and which of the two is shown.

#include <windows.h>

#include "Glyphard/skin/GdiPlusBitmap.h"

namespace glyphard {

class CSkinImage {
public:
    // Loads both "PNG" resources (alternate 0: none); the rectangle becomes the normal picture's
    // size at (0, 0) and the alternate is switched off.
    bool Load(UINT normalId, UINT alternateId = 0, HMODULE module = nullptr);
    // Moves the rectangle so that its left edge (left-anchored) or its right edge is at x, its
    // top at y; returns it.
    RECT Position(int x, int y, bool leftAnchored = true);
    // Draws the chosen picture stretched to the rectangle; nothing when it is missing.
    void Draw(Gdiplus::Graphics& graphics) const;

    RECT rect{};
    RECT secondRect{};
    bool useAlternate = false;
    CGdiPlusBitmapResource normal;
    CGdiPlusBitmapResource alternate;
};

}  // namespace glyphard

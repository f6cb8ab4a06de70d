#include "Glyphard/skin/SkinImage.h"

namespace glyphard {

bool CSkinImage::Load(UINT normalId, UINT alternateId, HMODULE module) {
    // Only the normal picture decides the result; a failed alternate goes unreported, and Draw
    // then falls back to the normal one.
    const bool loaded = normal.LoadFromResource(normalId, L"PNG", module);
    if (alternateId != 0) {
        alternate.LoadFromResource(alternateId, L"PNG", module);
    } else {
        alternate.Release();
    }
    rect = RECT{0, 0, normal.Width(), normal.Height()};
    useAlternate = false;
    return loaded;
}

RECT CSkinImage::Position(int x, int y, bool leftAnchored) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Right-anchored at x = 100, a picture 30 wide runs from 70 to 100.
    const int left = leftAnchored ? x : x - width;
    rect = RECT{left, y, left + width, y + height};
    return rect;
}

void CSkinImage::Draw(Gdiplus::Graphics& graphics) const {
    const CGdiPlusBitmap& chosen = useAlternate && !alternate.Empty() ? alternate : normal;
    if (chosen.Empty()) return;
    graphics.DrawImage(chosen.Get(), static_cast<INT>(rect.left), static_cast<INT>(rect.top),
                       static_cast<INT>(rect.right - rect.left), static_cast<INT>(rect.bottom - rect.top));
}

}  // namespace glyphard

#include "GlyphardUpdater/FlatProgressBar.h"

#include "SkinPalette.h"
#include "winkit/Gdi.h"

namespace glyphard::updater {

void FlatProgressBar::Draw(HDC dc, const RECT& client, double done) {
    // The small allowance keeps a whole share of the width from rounding down a pixel.
    const int filled = static_cast<int>(client.right * done + 1e-9);
    winkit::BrushHandle surface(::CreateSolidBrush(skin::kSurface));
    winkit::BrushHandle accent(::CreateSolidBrush(skin::kAccent));
    RECT bar{0, 0, filled, client.bottom};
    RECT rest{filled, 0, client.right, client.bottom};
    if (filled > 0) ::FillRect(dc, &bar, accent.get());
    if (rest.right > rest.left) ::FillRect(dc, &rest, surface.get());
}

}  // namespace glyphard::updater

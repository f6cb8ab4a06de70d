#include "FlatProgressBar.h"

#include <algorithm>

#include "SkinPalette.h"
#include "winkit/Gdi.h"

namespace glyphard::updater {

LRESULT FlatProgressBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        winkit::PaintDc paint(Window());
        Paint(paint.get());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return winkit::ProgressBar::HandleMessage(message, wParam, lParam);
    }
}

void FlatProgressBar::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    PBRANGE range{};
    ::SendMessageW(Window(), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    const long long span = static_cast<long long>(range.iHigh) - range.iLow;
    const long long done = std::clamp(static_cast<long long>(Pos()) - range.iLow, 0ll, std::max(span, 0ll));
    const int filled = span > 0 ? static_cast<int>(client.right * done / span) : 0;

    winkit::BrushHandle surface(::CreateSolidBrush(skin::kSurface));
    winkit::BrushHandle accent(::CreateSolidBrush(skin::kAccent));
    RECT bar{0, 0, filled, client.bottom};
    RECT rest{filled, 0, client.right, client.bottom};
    if (filled > 0) ::FillRect(dc, &bar, accent.get());
    if (rest.right > rest.left) ::FillRect(dc, &rest, surface.get());
}

}  // namespace glyphard::updater

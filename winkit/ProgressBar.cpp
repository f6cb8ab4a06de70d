#include "winkit/ProgressBar.h"

#include <algorithm>

#include "winkit/Gdi.h"

namespace winkit {

double ProgressBar::Done() const {
    PBRANGE range{};
    ::SendMessageW(Window(), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    const long long span = static_cast<long long>(range.iHigh) - range.iLow;
    if (span <= 0) return 0.0;
    // Range 50 to 150 at position 75 gives 25 of 100, so 0.25. The subtractions are done in long
    // long because a range across most of int would overflow it.
    const long long done = std::clamp(static_cast<long long>(Pos()) - range.iLow, 0ll, span);
    return static_cast<double>(done) / static_cast<double>(span);
}

LRESULT OwnDrawnProgressBar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    auto paint = [this](HDC dc) {
        RECT client{};
        ::GetClientRect(Window(), &client);
        if (client.right > 0 && client.bottom > 0) Draw(dc, client, Done());
    };
    switch (message) {
    // Draw covers the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PaintDc dc(Window());
        paint(dc.get());
        return 0;
    }
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return ProgressBar::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace winkit

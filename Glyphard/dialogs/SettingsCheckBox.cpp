#include "Glyphard/dialogs/SettingsCheckBox.h"

#include <string>

#include "SkinPalette.h"
#include "winkit/Gdi.h"

namespace glyphard {
namespace {

constexpr int kBox = 14;
constexpr int kLabelGap = 8;

}  // namespace

LRESULT CSettingsCheckBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(Window(), &paint);
        Draw(dc);
        ::EndPaint(Window(), &paint);
        return 0;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
        Draw(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case BM_SETCHECK:
    case BM_SETSTATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
        // The system's own painting of these changes is not wanted: ours follows.
        const LRESULT result = CallDefault(message, wParam, lParam);
        ::InvalidateRect(Window(), nullptr, FALSE);
        return result;
    }
    default:
        break;
    }
    return Control::HandleMessage(message, wParam, lParam);
}

// Only the box and the label are drawn, so the dialog's picture shows around them.
void CSettingsCheckBox::Draw(HDC dc) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    const bool checked = ::SendMessageW(Window(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    const int top = (client.bottom - kBox) / 2;

    winkit::BrushHandle fill(::CreateSolidBrush(checked ? skin::kAccent : skin::kSurface));
    winkit::PenHandle border(::CreatePen(PS_SOLID, 1, checked ? skin::kAccent : skin::kLineStrong));
    {
        winkit::SelectGuard brush(dc, fill.get());
        winkit::SelectGuard pen(dc, border.get());
        ::RoundRect(dc, 0, top, kBox, top + kBox, 5, 5);
    }
    if (checked) {
        winkit::PenHandle tick(::CreatePen(PS_SOLID, 2, skin::kSurface));
        winkit::SelectGuard pen(dc, tick.get());
        const POINT points[] = {{3, top + 7}, {6, top + 10}, {11, top + 4}};
        ::Polyline(dc, points, 3);
    }

    wchar_t text[128] = {};
    ::GetWindowTextW(Window(), text, 128);
    std::wstring label(text);
    while (!label.empty() && label.front() == L' ') label.erase(0, 1);  // the gap is drawn, not typed
    RECT textBox = client;
    textBox.left = kBox + kLabelGap;
    winkit::SelectGuard font(dc, font_ != nullptr ? static_cast<HGDIOBJ>(font_) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, skin::kText);
    ::DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &textBox,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace glyphard

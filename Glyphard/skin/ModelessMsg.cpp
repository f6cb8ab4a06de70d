#include "Glyphard/skin/ModelessMsg.h"

#include <windowsx.h>

#include "SkinPalette.h"
#include "Glyphard/res/resource.h"
#include "winkit/Placement.h"

namespace glyphard {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 120;

}  // namespace

CModelessMsg* CModelessMsg::Open(HWND owner, CModelessMsg** slot) {
    auto* message = new CModelessMsg(slot);
    if (!message->CreateModeless(::GetModuleHandleW(nullptr), IDD_MODELESS_MSG, owner)) {
        delete message;
        return nullptr;
    }
    if (slot != nullptr) *slot = message;
    ::ShowWindow(message->Window(), SW_SHOW);
    return message;
}

void CModelessMsg::SetText(const std::wstring& text) { ::SetDlgItemTextW(Window(), IDC_MODELESS_MSG_TEXT, text.c_str()); }

void CModelessMsg::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    ::FillRect(dc, &client, surface_.get());
    // Drawn after the fill, as a one-pixel frame inside the client edge.
    winkit::BrushHandle line(::CreateSolidBrush(skin::kLineStrong));
    ::FrameRect(dc, &client, line.get());
}

void CModelessMsg::OnFinalMessage() {
    // The slot may by now hold a newer message opened with the same slot, and that pointer must
    // stay.
    if (slot_ != nullptr && *slot_ == this) *slot_ = nullptr;
    delete this;
}

INT_PTR CModelessMsg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        // Brush and font are members because the window goes on using them after this message.
        surface_.reset(::CreateSolidBrush(skin::kSurface));
        font_.reset(::CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGEUL_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_MODERN, L"Glyphard"));
        ::SetWindowTextW(Window(), L"알림");
        ::SetWindowPos(Window(), nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
        HWND text = ::GetDlgItem(Window(), IDC_MODELESS_MSG_TEXT);
        ::SetWindowPos(text, nullptr, 20, 20, kWidth - 40, 48, SWP_NOZORDER);
        ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
        // Pictures come first, since SetPosition takes the button's size from the standard one.
        // The right edge lands at 300 - 20 = 280 and the top at 120 - 20 - 28 = 72, just below the
        // text, which ends at 20 + 48 = 68.
        ok_.LoadImages(IDP_MESSAGE_OK, IDP_MESSAGE_OK_HOVER);
        ok_.Attach(Window(), IDOK);
        ok_.SetPosition(kWidth - 20, kHeight - 20 - 28, false);
        winkit::CentreOver(Window(), ::GetWindow(Window(), GW_OWNER));
        return TRUE;
    }
    case WM_ERASEBKGND:
        Paint(reinterpret_cast<HDC>(wParam));
        return DialogResult(Window(), message, TRUE);
    case WM_CTLCOLORSTATIC:
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        ::SetTextColor(reinterpret_cast<HDC>(wParam), skin::kText);
        // The same brush as the dialog's face, so the label shows no box of its own.
        return reinterpret_cast<INT_PTR>(surface_.get());
    case WM_LBUTTONDOWN:
        winkit::DragByFace(Window(), lParam);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // Destroying the window can lead to OnFinalMessage deleting this object, so no member
            // may be used afterwards.
            DestroyModeless();
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace glyphard

#include "Glyphard/browser/SearchEdit.h"

#include <imm.h>

#include "SkinPalette.h"

namespace glyphard {

std::wstring CSearchEdit::SearchText() const {
    std::wstring text = Text();
    // Typing exactly the placeholder's text therefore also counts as searching for nothing.
    return text == kSearchPlaceholder ? std::wstring() : text;
}

COLORREF CSearchEdit::TextColour() const {
    const std::wstring text = Text();
    if (text == kSearchPlaceholder) return kPlaceholderColour;
    if (text == L"Hanvara") return kMakerColour;
    return RGB(0, 0, 0);
}

void CSearchEdit::OnAttached() {
    background_.reset(::CreateSolidBrush(skin::kSurface));
    // An edit that has the focus already would get no WM_SETFOCUS to clear the placeholder, so it
    // is left empty.
    if (::GetFocus() != Window() && Text().empty()) SetText(kSearchPlaceholder);
}

void CSearchEdit::SwitchInputToHangul() {
    HIMC context = ::ImmGetContext(Window());
    if (context == nullptr) return;
    DWORD conversion = 0, sentence = 0;
    ::ImmGetConversionStatus(context, &conversion, &sentence);
    ::ImmSetConversionStatus(context, conversion | IME_CMODE_NATIVE, sentence);
    ::ImmSetOpenStatus(context, TRUE);
    ::ImmReleaseContext(Window(), context);
}

LRESULT CSearchEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT result = CallDefault(message, wParam, lParam);
        SwitchInputToHangul();
        if (Text() == kSearchPlaceholder) SetText(L"");
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = CallDefault(message, wParam, lParam);
        if (Text().empty()) SetText(kSearchPlaceholder);
        return result;
    }
    default:
        return CReturnEdit::HandleMessage(message, wParam, lParam);
    }
}

bool CSearchEdit::HandleReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    // A disabled or read-only edit asks for its colours with WM_CTLCOLORSTATIC, so both messages
    // are answered.
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return false;
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, TextColour());
    ::SetBkColor(dc, skin::kSurface);
    // The system does not take over the returned brush; it is a member so that it outlives the
    // painting.
    result = reinterpret_cast<LRESULT>(background_.get());
    return true;
}

}  // namespace glyphard

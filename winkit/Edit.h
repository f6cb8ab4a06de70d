#pragma once
// Thin wrapper of an edit control (EM_* messages) and window-text helpers.

#include <windows.h>

#include <string>

#include "winkit/Control.h"

namespace winkit {

inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)), L'\0');
    // The count passed includes the terminator: for 5 characters it is 6. The reported length can
    // exceed the real one, so the string shrinks to the number actually copied.
    if (!text.empty()) text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1)));
    return text;
}

class Edit : public Control {
public:
    std::wstring Text() const { return WindowText(Window()); }
    void SetText(const std::wstring& text) { ::SetWindowTextW(Window(), text.c_str()); }
    // 0 and -1 select everything; a start of -1 clears the selection.
    void SetSelection(int start, int end) { ::SendMessageW(Window(), EM_SETSEL, start, end); }
    void SetMargins(int left, int right) {
        ::SendMessageW(Window(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
    }
    void SetReadOnly(bool on) { ::SendMessageW(Window(), EM_SETREADONLY, on ? TRUE : FALSE, 0); }
    RECT FormattingRect() const {
        RECT r{};
        ::SendMessageW(Window(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }
};

}  // namespace winkit

#include "Glyphard/skin/XEditPrompt.h"

namespace glyphard {

void CXEditPrompt::OnAttached() {
    background_.reset(::CreateSolidBrush(::GetSysColor(COLOR_WINDOW)));
    SetText(prompt_);
    SetSelection(0, 0);
}

UINT CXEditPrompt::Alignment() const {
    const LONG style = ::GetWindowLongW(Window(), GWL_STYLE);
    if (style & ES_CENTER) return DT_CENTER;
    if (style & ES_RIGHT) return DT_RIGHT;
    return DT_LEFT;
}

void CXEditPrompt::PaintPrompt() {
    winkit::PaintDc paint(Window());
    HDC dc = paint.get();
    RECT client{};
    ::GetClientRect(Window(), &client);
    // The prompt's own background, which its owner may have changed since the box was attached.
    winkit::BrushHandle fill(::CreateSolidBrush(promptBackground));
    ::FillRect(dc, &client, fill ? fill.get() : background_.get());
    RECT format = FormattingRect();
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(Window(), WM_GETFONT, 0, 0));
    winkit::SelectGuard selected(dc, font);
    const COLORREF previous = ::SetTextColor(dc, promptColour);
    ::SetBkColor(dc, promptBackground);
    ::SetBkMode(dc, OPAQUE);
    const LONG style = ::GetWindowLongW(Window(), GWL_STYLE);
    const UINT lines = (style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
    ::DrawTextW(dc, prompt_.c_str(), static_cast<int>(prompt_.size()), &format, Alignment() | lines | DT_NOPREFIX);
    ::SetTextColor(dc, previous);
}

void CXEditPrompt::PaintFrame() {
    HDC window = ::GetWindowDC(Window());
    RECT r{};
    ::GetWindowRect(Window(), &r);
    ::OffsetRect(&r, -r.left, -r.top);
    winkit::BrushHandle frame(::CreateSolidBrush(frameColour_));
    ::FrameRect(window, &r, frame.get());
    ::ReleaseDC(Window(), window);
}

LRESULT CXEditPrompt::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        // An empty, unfocused box shows its prompt; otherwise the control paints its text itself,
        // so selection, caret and scrolling stay as they are.
        if (::GetWindowTextLengthW(Window()) == 0 && ::GetFocus() != Window() && !prompt_.empty()) {
            PaintPrompt();
        } else {
            CallDefault(message, wParam, lParam);
        }
        // Some systems draw a plain edit's border inside its client area: the frame goes on top.
        PaintFrame();
        return 0;
    case WM_NCPAINT: {
        const LRESULT result = CallDefault(message, wParam, lParam);
        PaintFrame();
        return result;
    }
    case WM_SETFOCUS: {
        frameColour_ = kFrameFocused;
        const LRESULT result = CallDefault(message, wParam, lParam);
        PaintFrame();
        ::InvalidateRect(Window(), nullptr, TRUE);
        return result;
    }
    case WM_KILLFOCUS: {
        frameColour_ = kFrameNormal;
        const LRESULT result = CallDefault(message, wParam, lParam);
        PaintFrame();
        ::InvalidateRect(Window(), nullptr, TRUE);
        return result;
    }
    default:
        break;
    }
    return CallDefault(message, wParam, lParam);
}

}  // namespace glyphard

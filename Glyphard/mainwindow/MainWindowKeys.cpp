// Keys the main window must not act on: it never closes on Escape or Alt+F4, and Enter only
// runs the search or applies the preview size, from their edits, or starts a new line of the
// preview text, the one edit that wants it.
#include "Glyphard/mainwindow/GlyphardDlg.h"
#include "Glyphard/res/resource.h"

namespace glyphard {

bool CGlyphardDlg::PreTranslateMessage(const MSG& message) {
    HWND window = Window();
    if (window == nullptr || (message.hwnd != window && !::IsChild(window, message.hwnd))) return false;

    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) return true;
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        HWND focus = ::GetFocus();
        if (focus != nullptr && focus == ::GetDlgItem(window, IDC_SEARCH_TEXT)) {
            parts_.browser->OnSearchEnter();
        } else if (focus != nullptr && focus == ::GetDlgItem(window, IDC_PREVIEW_SIZE)) {
            parts_.browser->OnSizeEnter();
        } else if (focus != nullptr && focus == ::GetDlgItem(window, IDC_PREVIEW_TEXT)) {
            return false;
        }
        return true;
    }
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4) return true;
    return false;
}

}  // namespace glyphard

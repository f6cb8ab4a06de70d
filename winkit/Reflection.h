#pragma once
// The child window a parent's notification came from, for reflecting it to the child's object.

#include <windows.h>

namespace winkit {

// WM_CTLCOLORMSGBOX .. WM_CTLCOLORSTATIC, the messages that ask a parent for a control's colours.
inline bool IsControlColorMessage(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The sender of WM_COMMAND (from a control), WM_NOTIFY, WM_DRAWITEM and WM_CTLCOLOR*; null for
// other messages.
inline HWND NotificationSender(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsControlColorMessage(message)) return reinterpret_cast<HWND>(lParam);
    switch (message) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
        return wParam != 0 ? reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    default:
        return nullptr;
    }
}

}  // namespace winkit

/*
 * Turns each call into a synchronous message to the window that Control holds, so the button must
 * be attached first.
 */
#pragma once
// Thin wrapper of a button (BM_* messages).

#include <windows.h>

#include "winkit/Control.h"

namespace winkit {

class Button : public Control {
public:
    // A three-state button in its indeterminate state reads as not checked.
    bool Checked() const { return ::SendMessageW(Window(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetChecked(bool on) { ::SendMessageW(Window(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    void Click() { ::SendMessageW(Window(), BM_CLICK, 0, 0); }
    void SetStyle(DWORD style, bool redraw = true) { ::SendMessageW(Window(), BM_SETSTYLE, style, redraw ? TRUE : FALSE); }
};

}  // namespace winkit

#pragma once
// Thin wrapper of a progress bar (PBM_* messages).

#include <windows.h>
#include <commctrl.h>

#include "Control.h"

namespace winkit {

class ProgressBar : public Control {
public:
    void SetRange(int minimum, int maximum) { ::SendMessageW(Window(), PBM_SETRANGE32, minimum, maximum); }
    void SetPos(int position) { ::SendMessageW(Window(), PBM_SETPOS, position, 0); }
    int Pos() const { return static_cast<int>(::SendMessageW(Window(), PBM_GETPOS, 0, 0)); }
    void Step(int by = 1) { ::SendMessageW(Window(), PBM_DELTAPOS, by, 0); }
    void SetBarColour(COLORREF colour) { ::SendMessageW(Window(), PBM_SETBARCOLOR, 0, colour); }
    void SetBackColour(COLORREF colour) { ::SendMessageW(Window(), PBM_SETBKCOLOR, 0, colour); }
};

}  // namespace winkit

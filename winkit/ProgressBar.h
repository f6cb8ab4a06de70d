#pragma once
// Thin wrapper of a progress bar (PBM_* messages).

#include <windows.h>
#include <commctrl.h>

#include "winkit/Control.h"

namespace winkit {

class ProgressBar : public Control {
public:
    void SetRange(int minimum, int maximum) { ::SendMessageW(Window(), PBM_SETRANGE32, minimum, maximum); }
    void SetPos(int position) { ::SendMessageW(Window(), PBM_SETPOS, position, 0); }
    int Pos() const { return static_cast<int>(::SendMessageW(Window(), PBM_GETPOS, 0, 0)); }
    void Step(int by = 1) { ::SendMessageW(Window(), PBM_DELTAPOS, by, 0); }
    void SetBarColour(COLORREF colour) { ::SendMessageW(Window(), PBM_SETBARCOLOR, 0, colour); }
    void SetBackColour(COLORREF colour) { ::SendMessageW(Window(), PBM_SETBKCOLOR, 0, colour); }

    // The part of the range done, from 0 to 1 (0 for an empty range).
    double Done() const;
};

// A progress bar that draws itself, so that it looks the same whatever theme the system has;
// it stays a progress bar for everything else.
class OwnDrawnProgressBar : public ProgressBar {
protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Paints the whole client area, `done` (0 to 1) of the range reached.
    virtual void Draw(HDC dc, const RECT& client, double done) = 0;
};

}  // namespace winkit

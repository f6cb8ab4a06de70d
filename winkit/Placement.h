#pragma once
// Where the program's windows stand and how the captionless ones move: one rule for all.

#include <windows.h>

namespace winkit {

// The work area (clear of the taskbar) of the monitor `window` is on; the primary one's for null.
RECT WorkAreaOf(HWND window);

// The area a window owned by `owner` is centred in: the owner while it is shown and not
// minimised, otherwise the work area.
RECT CentringArea(HWND owner);

// The top-left corner of a window of `size` in the middle of `area`.
POINT CentredIn(const RECT& area, SIZE size);

// Moves `window`, keeping its size, to the middle of CentringArea(owner).
void CentreOver(HWND window, HWND owner);

// Starts moving `window` with the mouse as a press on a caption would, for a press on the
// window's face at `clientPoint` (a WM_LBUTTONDOWN's lParam). Posted, so that the system's
// move loop runs after the press's handler has returned, not inside it.
void DragByFace(HWND window, LPARAM clientPoint);

}  // namespace winkit

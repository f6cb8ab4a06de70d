#include "winkit/Placement.h"

#include <windowsx.h>

namespace winkit {

RECT WorkAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    HMONITOR on = window != nullptr ? ::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                                    : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (::GetMonitorInfoW(on, &monitor)) return monitor.rcWork;
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

RECT CentringArea(HWND owner) {
    RECT area{};
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner) && ::GetWindowRect(owner, &area)) {
        return area;
    }
    return WorkAreaOf(owner);
}

// An area from 100 to 500 and a width of 200 give 100 + (400 - 200) / 2 = 200. A width of 600
// gives 0, so a window larger than its area overhangs both sides equally.
POINT CentredIn(const RECT& area, SIZE size) {
    return POINT{area.left + ((area.right - area.left) - size.cx) / 2,
                 area.top + ((area.bottom - area.top) - size.cy) / 2};
}

void CentreOver(HWND window, HWND owner) {
    RECT own{};
    if (!::GetWindowRect(window, &own)) return;
    const POINT at = CentredIn(CentringArea(owner), SIZE{own.right - own.left, own.bottom - own.top});
    ::SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DragByFace(HWND window, LPARAM clientPoint) {
    POINT point{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    ::ClientToScreen(window, &point);
    ::PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

}  // namespace winkit

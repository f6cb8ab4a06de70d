// Where the captionless windows stand and how a press on their face moves them.
#include <gtest/gtest.h>

#include <windows.h>

#include "winkit/Placement.h"

namespace {

struct TopWindow {
    TopWindow(int x, int y, int width, int height, bool visible) {
        hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | (visible ? WS_VISIBLE : 0), x, y, width,
                               height, nullptr, nullptr, nullptr, nullptr);
    }
    ~TopWindow() { DestroyWindow(hwnd); }
    RECT Rect() const {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    HWND hwnd;
};

// Over the owner while it is on the screen; otherwise in the middle of the work area.
TEST(PlacementTest, CentresOverAShownOwnerElseInTheWorkArea) {
    const RECT work = winkit::WorkAreaOf(nullptr);
    ASSERT_GT(work.right - work.left, 300);
    struct Case {
        const char* name;
        bool hasOwner, ownerShown, ownerMinimised;
        bool overOwner;
    } cases[] = {
        {"shown owner", true, true, false, true},
        {"hidden owner", true, false, false, false},
        {"minimised owner", true, true, true, false},
        {"no owner", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TopWindow owner(work.left + 40, work.top + 30, 300, 200, c.ownerShown);
        if (c.ownerMinimised) ShowWindow(owner.hwnd, SW_MINIMIZE);
        TopWindow window(0, 0, 100, 60, false);
        winkit::CentreOver(window.hwnd, c.hasOwner ? owner.hwnd : nullptr);
        const RECT area = c.overOwner ? owner.Rect() : work;
        const RECT placed = window.Rect();
        EXPECT_EQ(placed.left, area.left + ((area.right - area.left) - 100) / 2);
        EXPECT_EQ(placed.top, area.top + ((area.bottom - area.top) - 60) / 2);
        EXPECT_EQ(placed.right - placed.left, 100) << "the size is kept";
    }
}

// The press's own point, on the screen, starts the system's move once the press's handler returned.
TEST(PlacementTest, APressOnTheFaceQueuesACaptionPressAtItsScreenPoint) {
    TopWindow window(120, 90, 200, 100, true);
    MSG stale;
    while (PeekMessageW(&stale, window.hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
    }
    POINT origin{0, 0};
    ClientToScreen(window.hwnd, &origin);
    winkit::DragByFace(window.hwnd, MAKELPARAM(15, 25));
    MSG press;
    ASSERT_TRUE(PeekMessageW(&press, window.hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(press.wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(static_cast<short>(LOWORD(press.lParam)), origin.x + 15);
    EXPECT_EQ(static_cast<short>(HIWORD(press.lParam)), origin.y + 25);
}

}  // namespace

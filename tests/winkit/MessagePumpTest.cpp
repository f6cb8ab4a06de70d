// The one rule of every loop that pumps: a close is dispatched, only a quit ends a loop, and a
// nested loop hands the quit on to the loop around it.
#include <gtest/gtest.h>

#include <windows.h>

#include "winkit/MessagePump.h"

namespace {

class PumpWindow {
public:
    PumpWindow() {
        hwnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    ~PumpWindow() { DestroyWindow(hwnd); }
    HWND hwnd;
};

// A close is dispatched like any other message (the main window's close asks the running library
// action to stop); only a quit ends the loop, and stays queued for the program's own loop.
TEST(MessagePumpTest, DispatchesEverythingAndStopsOnlyAtQuit) {
    PumpWindow window;
    ASSERT_NE(window.hwnd, nullptr);
    PostMessageW(window.hwnd, WM_USER + 7, 0, 0);
    EXPECT_TRUE(winkit::PumpWaitingMessages());
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE));

    PostMessageW(window.hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(winkit::PumpWaitingMessages());
    EXPECT_FALSE(IsWindow(window.hwnd)) << "the close reached the window";
    EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_NOREMOVE));

    PostQuitMessage(3);
    EXPECT_FALSE(winkit::PumpWaitingMessages());
    ASSERT_TRUE(PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(left.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(left.wParam, 3u);
}

// A quit posted while a wait runs inside the outermost loop ends the wait, is handed on, and
// ends that loop, which takes it: nothing is left queued for a loop that no longer runs.
TEST(MessagePumpTest, AQuitInsideANestedWaitEndsTheOuterLoopToo) {
    PumpWindow window;
    ASSERT_NE(window.hwnd, nullptr);
    constexpr UINT kStartWait = WM_USER + 8;
    bool handedOn = false;
    PostMessageW(window.hwnd, kStartWait, 0, 0);
    winkit::RunDialogLoop(
        window.hwnd,
        [&](const MSG& message) {
            if (message.message != kStartWait) return false;
            PostQuitMessage(5);
            winkit::PumpUntil([] { return false; }, 60000);
            MSG quit;
            handedOn = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) && quit.wParam == 5;
            return true;
        },
        [] { return false; });
    EXPECT_TRUE(handedOn);
    MSG left;
    EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

}  // namespace

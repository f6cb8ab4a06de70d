// An exception that reaches a window procedure (an allocation that failed while an answer was
// read, say) is logged and the message given up; the program runs on and the window works.
#include <gtest/gtest.h>

#include <windows.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/log/Log.h"
#include "winkit/LastResort.h"
#include "winkit/Window.h"

using common::SetLogSink;

namespace {

// The sink is installed as a plain function, which can hold no state, so the lines are gathered in
// a global. Each is copied out of the view it arrives in.
std::vector<std::wstring> g_lines;
void Capture(std::wstring_view line) { g_lines.emplace_back(line); }

constexpr UINT kThrow = WM_USER + 1;
constexpr UINT kAnswer = WM_USER + 2;

class ThrowingWindow : public winkit::Window {
protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kThrow) throw std::bad_alloc();
        if (message == kAnswer) return 42;
        return CallDefault(message, wParam, lParam);
    }
};

TEST(LastResortTest, AnExceptionInAWindowProcedureIsLoggedAndTheWindowGoesOn) {
    SetLogSink(&Capture);
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    winkit::WindowClassArgs windowClass;
    windowClass.name = L"GhLastResortTest";
    ASSERT_TRUE(winkit::Window::RegisterClass(instance, windowClass));
    ThrowingWindow window;
    ASSERT_TRUE(window.Create(instance, windowClass.name, winkit::CreateArgs{}));

    // Drops whatever was logged while the class and window were made, so the count below covers
    // the throwing message alone.
    g_lines.clear();
    // The window belongs to this thread, so SendMessageW runs its procedure directly and returns
    // its result: 0 for the message that was given up.
    EXPECT_EQ(::SendMessageW(window.Handle(), kThrow, 0, 0), 0);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find(L"[ERROR][Window::WindowProc] unexpected exception (std::bad_alloc)"), std::wstring::npos)
        << g_lines[0];
    // The same window answers the next message with its own value, so the exception did not
    // disable it.
    EXPECT_EQ(::SendMessageW(window.Handle(), kAnswer, 0, 0), 42);
    window.Destroy();
    SetLogSink(nullptr);
}

TEST(LastResortTest, AThreadsBodyEndsWithItsFallback) {
    SetLogSink(&Capture);
    g_lines.clear();
    // The lambda only throws, so its return type must be spelled out; it would otherwise be
    // deduced as void and not match the fallback -1.
    EXPECT_EQ(winkit::Guarded("worker", -1, []() -> int { throw std::runtime_error("disk gone"); }), -1);
    EXPECT_EQ(winkit::Guarded("worker", -1, [] { return 7; }), 7);
    // Two calls but one line: the body that returned 7 logged nothing.
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find(L"[ERROR][worker] unexpected exception (disk gone)"), std::wstring::npos) << g_lines[0];
    SetLogSink(nullptr);
}

}  // namespace

// Glyphard.exe as a user meets it: started from a folder whose path holds a space, a second
// copy that only brings the first one's window back, and a clean close. Every wait is bounded.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "AppTestSupport.h"

namespace {

using namespace app_test;

// A hidden top-level window of another class that carries the program's title, as a folder
// window of a folder named "Glyphard" would. It lives on a thread of its own that pumps its
// messages, so a copy that wrongly picks it cannot hang on it.
class DecoyWindow {
public:
    DecoyWindow() {
        thread_ = std::thread([this] { Run(); });
        WaitFor([this] { return window_.load() != nullptr; }, 10s);
    }
    ~DecoyWindow() {
        if (HWND window = window_.load()) ::PostMessageW(window, WM_CLOSE, 0, 0);
        thread_.join();
    }
    HWND Handle() const { return window_.load(); }

private:
    static LRESULT CALLBACK DecoyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_DESTROY) ::PostQuitMessage(0);
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    void Run() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DecoyProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"GlyphardDecoyFolderWindow";
        ::RegisterClassW(&windowClass);
        window_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"Glyphard", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                    nullptr, nullptr, windowClass.hInstance, nullptr);
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
    }

    std::atomic<HWND> window_{nullptr};
    std::thread thread_;
};

class GlyphardProgramTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Not the first start: its tutorial would sit over the window. A log of an earlier run.
        WriteMachineValue(L"First2", L"No");
        WriteConfig("Log=1\r\n");
        std::ofstream(folder / "GHlog.txt", std::ios::binary) << "earlier run\r\n";
    }
};

TEST_F(GlyphardProgramTest, SecondCopyShowsTheFirstCopysWindowAndEnds) {
    DecoyWindow decoy;
    ASSERT_NE(decoy.Handle(), nullptr);
    RunningProgram first(program, L"", folder.wstring());
    ASSERT_TRUE(first.Started()) << ::GetLastError();
    const HWND window = first.WaitForShownMainWindow(30s);
    ASSERT_NE(window, nullptr) << "no shown main window of the first copy; " << first.Describe();

    // Each run's log holds only that run's lines.
    const std::string log = LogBytes();
    EXPECT_EQ(log.find("earlier run"), std::string::npos);
    EXPECT_EQ(log.rfind("[", 0), 0u) << log;

    ::ShowWindow(window, SW_HIDE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(window); }, 10s));

    // The decoy is the first window of that title a search by title alone would meet.
    ::SetWindowPos(decoy.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    {
        RunningProgram second(program, L"install \"C:\\No Such Folder\\Package.pck\"", folder.wstring());
        ASSERT_TRUE(second.Started());
        ASSERT_TRUE(second.Ended(20s)) << "the second copy keeps running";
        EXPECT_EQ(second.ExitCode(), 0u);
        for (auto [candidate, process] : MainWindows()) EXPECT_EQ(process, first.Id()) << "a second main window";
    }
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(window) != FALSE; }, 10s)) << "the first window stays hidden";
    EXPECT_FALSE(::IsWindowVisible(decoy.Handle())) << "the second copy showed another program's window";
    EXPECT_EQ(MainWindows().size(), 1u);

    // A close with a non-zero close code asks nothing.
    ::PostMessageW(window, WM_CLOSE, 1, 0);
    ASSERT_TRUE(first.Ended(20s)) << "the first copy does not end when closed";
    EXPECT_EQ(first.ExitCode(), 0u);
}

}  // namespace

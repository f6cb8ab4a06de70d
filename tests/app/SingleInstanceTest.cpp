// Glyphard.exe as a user meets it: started from a folder whose path holds a space, a second
// copy that only brings the first one's window back, and a clean close. Every wait is bounded.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/app/AppTestSupport.h"

namespace {

using namespace app_test;

// A hidden top-level window that carries the program's title: of another class, as a folder
// window of a folder named "Glyphard" would, or of the main window's own class, as any program
// could make it. It lives on a thread of its own that pumps its messages, so a copy that wrongly
// picks it cannot hang on it, and it counts the packages sent to it.
class DecoyWindow {
public:
    explicit DecoyWindow(const wchar_t* className) : className_(className) {
        thread_ = std::thread([this] { Run(); });
        WaitFor([this] { return window_.load() != nullptr; }, 10s);
    }
    ~DecoyWindow() {
        if (HWND window = window_.load()) ::PostMessageW(window, WM_CLOSE, 0, 0);
        thread_.join();
    }
    HWND Handle() const { return window_.load(); }
    int PackagesReceived() const { return packages_.load(); }

private:
    static LRESULT CALLBACK DecoyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_COPYDATA) {
            auto* self = reinterpret_cast<DecoyWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
            if (self != nullptr) ++self->packages_;
            return TRUE;
        }
        if (message == WM_DESTROY) ::PostQuitMessage(0);
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    void Run() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DecoyProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className_;
        ::RegisterClassW(&windowClass);
        HWND window = ::CreateWindowExW(0, windowClass.lpszClassName, L"Glyphard", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                        nullptr, nullptr, windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        window_ = window;
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) ::DispatchMessageW(&message);
        ::UnregisterClassW(className_, windowClass.hInstance);
    }

    const wchar_t* className_;
    std::atomic<HWND> window_{nullptr};
    std::atomic<int> packages_{0};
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

    // A start while another program holds the name, then a second copy that hands over to it.
    void StartsAndHandsOverBesideTheTakenName() {
        RunningProgram first(program, L"", folder.wstring());
        ASSERT_TRUE(first.Started()) << ::GetLastError();
        const HWND window = first.WaitForShownMainWindow(30s);
        ASSERT_NE(window, nullptr) << "the program did not start while another program held its name; "
                                   << first.Describe();
        EXPECT_NE(LogBytes().find("is held by another program"), std::string::npos) << LogBytes();

        ::ShowWindow(window, SW_HIDE);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(window); }, 10s));
        {
            RunningProgram second(program, L"", folder.wstring());
            ASSERT_TRUE(second.Started());
            ASSERT_TRUE(second.Ended(20s)) << "the second copy keeps running";
            EXPECT_EQ(second.ExitCode(), 0u);
        }
        EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(window) != FALSE; }, 10s)) << "the first window stays hidden";
        EXPECT_EQ(MainWindows().size(), 1u);

        ::PostMessageW(window, WM_CLOSE, 1, 0);
        ASSERT_TRUE(first.Ended(20s)) << "the program does not end when closed";
    }
};

TEST_F(GlyphardProgramTest, SecondCopyShowsTheFirstCopysWindowAndEnds) {
    DecoyWindow folderWindow(L"GlyphardDecoyFolderWindow");
    ASSERT_NE(folderWindow.Handle(), nullptr);
    RunningProgram first(program, L"", folder.wstring());
    ASSERT_TRUE(first.Started()) << ::GetLastError();
    const HWND window = first.WaitForShownMainWindow(30s);
    ASSERT_NE(window, nullptr) << "no shown main window of the first copy; " << first.Describe();
    // Made after the first copy's window, so a search by class and title meets it first.
    DecoyWindow squatter(L"__H_Glyphard__");
    ASSERT_NE(squatter.Handle(), nullptr);

    // Each run's log holds only that run's lines.
    const std::string log = LogBytes();
    EXPECT_EQ(log.find("earlier run"), std::string::npos);
    EXPECT_EQ(log.rfind("[", 0), 0u) << log;

    ::ShowWindow(window, SW_HIDE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(window); }, 10s));

    // The decoys are the first windows of that title a search would meet.
    for (HWND decoy : {folderWindow.Handle(), squatter.Handle()}) {
        ::SetWindowPos(decoy, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    {
        RunningProgram second(program, L"install \"C:\\No Such Folder\\Package.pck\"", folder.wstring());
        ASSERT_TRUE(second.Started());
        ASSERT_TRUE(second.Ended(20s)) << "the second copy keeps running";
        EXPECT_EQ(second.ExitCode(), 0u);
        for (auto [candidate, process] : MainWindows()) {
            if (candidate != squatter.Handle()) {
                EXPECT_EQ(process, first.Id()) << "a second main window";
            }
        }
    }
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(window) != FALSE; }, 10s)) << "the first window stays hidden";
    EXPECT_FALSE(::IsWindowVisible(folderWindow.Handle())) << "the second copy showed another program's window";
    EXPECT_FALSE(::IsWindowVisible(squatter.Handle())) << "the second copy showed a window of another program";
    EXPECT_EQ(squatter.PackagesReceived(), 0) << "the second copy sent its package to another program";

    // A close with a non-zero close code asks nothing.
    ::PostMessageW(window, WM_CLOSE, 1, 0);
    ASSERT_TRUE(first.Ended(20s)) << "the first copy does not end when closed";
    EXPECT_EQ(first.ExitCode(), 0u);
}

// Any program can create the single-instance name first: a mutex, or an object of another kind.
// The program starts all the same and says so in its log, and a second copy still finds it by
// its window.
TEST_F(GlyphardProgramTest, ANameTakenByAnotherProgramDoesNotStopTheStart) {
    for (bool mutex : {true, false}) {
        SCOPED_TRACE(mutex ? "a mutex" : "an event");
        winkit::KernelHandle taken(mutex ? ::CreateMutexW(nullptr, FALSE, L"Glyphard")
                                         : ::CreateEventW(nullptr, TRUE, FALSE, L"Glyphard"));
        ASSERT_TRUE(taken);
        StartsAndHandsOverBesideTheTakenName();
        if (HasFatalFailure()) return;
    }
}

}  // namespace

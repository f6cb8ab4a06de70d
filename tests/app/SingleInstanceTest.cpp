// Glyphard.exe as a user meets it: started from a folder whose path holds a space, a second
// copy that only brings the first one's window back, and a clean close. Every wait is bounded.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "winkit/Handles.h"

namespace {

using namespace std::chrono_literals;

const wchar_t kKey[] = L"Software\\Hanvara\\Glyphard";

// The build's path of the program, in the form Wine gives the host's file system.
std::wstring BuiltProgramPath() {
    std::string path = GH_GLYPHARD_EXE;
    std::wstring wide(path.begin(), path.end());
    if (!wide.empty() && wide[0] == L'/') {
        for (auto& c : wide) c = c == L'/' ? L'\\' : c;
        wide = L"Z:" + wide;
    }
    return wide;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

using WindowList = std::vector<std::pair<HWND, DWORD>>;  // window and its process

BOOL CALLBACK CollectMainWindow(HWND window, LPARAM context) {
    wchar_t className[64] = {};
    wchar_t title[64] = {};
    ::GetClassNameW(window, className, 64);
    ::GetWindowTextW(window, title, 64);
    if (std::wstring(className) == L"__H_Glyphard__" && std::wstring(title) == L"Glyphard") {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        reinterpret_cast<WindowList*>(context)->emplace_back(window, process);
    }
    return TRUE;
}

WindowList MainWindows() {
    WindowList found;
    ::EnumWindows(&CollectMainWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A started copy of the program; ended by force if a test leaves it running.
class RunningProgram {
public:
    RunningProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder) {
        std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                             &startup, &info)) {
            process_.reset(info.hProcess);
            ::CloseHandle(info.hThread);
            id_ = info.dwProcessId;
        }
    }
    ~RunningProgram() {
        if (process_ && !Ended(0ms)) {
            ::TerminateProcess(process_.get(), 99);
            ::WaitForSingleObject(process_.get(), 5000);
        }
    }

    bool Started() const { return static_cast<bool>(process_); }
    DWORD Id() const { return id_; }
    bool Ended(std::chrono::milliseconds limit) const {
        return ::WaitForSingleObject(process_.get(), static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
    }
    DWORD ExitCode() const {
        DWORD code = STILL_ACTIVE;
        ::GetExitCodeProcess(process_.get(), &code);
        return code;
    }
    // The window exists (with its title) before its initialisation has run; it is ready once shown.
    HWND WaitForShownMainWindow(std::chrono::milliseconds limit) const {
        HWND window = nullptr;
        WaitFor(
            [&] {
                for (auto [candidate, process] : MainWindows())
                    if (process == id_ && ::IsWindowVisible(candidate)) window = candidate;
                return window != nullptr;
            },
            limit);
        return window;
    }

private:
    winkit::KernelHandle process_;
    DWORD id_ = 0;
};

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

std::wstring ReadMachineValue(const wchar_t* name) {
    wchar_t buffer[64] = {};
    DWORD size = sizeof buffer;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, kKey, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return L"<missing>";
    return buffer;
}

class GlyphardProgramTest : public testing::Test {
protected:
    std::filesystem::path folder;
    std::wstring program;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 (L"Glyphard app test " + std::to_wstring(::GetCurrentProcessId()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        program = (folder / L"Glyphard.exe").wstring();
        ASSERT_TRUE(::CopyFileW(BuiltProgramPath().c_str(), program.c_str(), FALSE))
            << "cannot copy " << testing::PrintToString(BuiltProgramPath());

        // A clean machine whose user had automatic sign-in on, logging on, and a log of an earlier run.
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
        ASSERT_EQ(::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, L"AutoLogin", REG_SZ, L"1", 2 * sizeof(wchar_t)),
                  ERROR_SUCCESS);
        std::ofstream(folder / "Config.cfg", std::ios::binary) << "[General]\r\nLog=1\r\n";
        std::ofstream(folder / "GHlog.txt", std::ios::binary) << "earlier run\r\n";
    }

    void TearDown() override {
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string LogBytes() const {
        std::ifstream file(folder / "GHlog.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

TEST_F(GlyphardProgramTest, SecondCopyShowsTheFirstCopysWindowAndEnds) {
    DecoyWindow decoy;
    ASSERT_NE(decoy.Handle(), nullptr);
    RunningProgram first(program, L"", folder.wstring());
    ASSERT_TRUE(first.Started()) << ::GetLastError();
    const HWND window = first.WaitForShownMainWindow(30s);
    ASSERT_NE(window, nullptr) << "no shown main window of the first copy; "
                               << (first.Ended(0ms) ? "it ended with " + std::to_string(first.ExitCode())
                                                    : std::string("it still runs"));

    // What its start-up did: a fresh log, the update folder and the first-start rule.
    const std::string log = LogBytes();
    EXPECT_EQ(log.find("earlier run"), std::string::npos);
    EXPECT_NE(log.find("] GH \xBD\xC7\xC7\xE0 " + std::string(48, '-') + "\r\n"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "update"));
    EXPECT_EQ(ReadMachineValue(L"First2"), L"No");
    EXPECT_EQ(ReadMachineValue(L"AutoLogin"), L"0");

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

    ::PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(first.Ended(20s)) << "the first copy does not end when closed";
    EXPECT_EQ(first.ExitCode(), 0u);
}

}  // namespace

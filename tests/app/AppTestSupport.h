#pragma once
// Driving the real Glyphard.exe from a test: a copy of the program in a folder of its own, the
// program's registry key, its windows found by class, title and process, and bounded waits.

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "winkit/Handles.h"

namespace app_test {

using namespace std::chrono_literals;

inline constexpr wchar_t kKey[] = L"Software\\Hanvara\\Glyphard";

// A build path in the form Wine gives the host's file system.
inline std::wstring HostPathForWine(const std::string& path) {
    std::wstring wide(path.begin(), path.end());
    if (!wide.empty() && wide[0] == L'/') {
        for (auto& c : wide) c = c == L'/' ? L'\\' : c;
        wide = L"Z:" + wide;
    }
    return wide;
}

// The folders the program's library lives in, as the program under test sees them.
inline std::wstring CommonAppData() {
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

inline std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

inline std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

inline DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process;
}

struct WindowSearch {
    std::wstring className;
    const wchar_t* title;
    std::vector<std::pair<HWND, DWORD>> found;
};

inline BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    if (ClassOf(window) == search->className && (search->title == nullptr || TextOf(window) == search->title)) {
        search->found.emplace_back(window, ProcessOf(window));
    }
    return TRUE;
}

// Top-level windows of a class (and title, when given), with their processes.
inline std::vector<std::pair<HWND, DWORD>> TopLevelWindows(const std::wstring& className,
                                                           const wchar_t* title = nullptr) {
    WindowSearch search{className, title, {}};
    ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline std::vector<std::pair<HWND, DWORD>> MainWindows() { return TopLevelWindows(L"__H_Glyphard__", L"Glyphard"); }

// The visible top-level window of `process` with that class (and title), or null.
inline HWND ShownWindowOf(DWORD process, const std::wstring& className, const wchar_t* title = nullptr) {
    for (auto [window, owner] : TopLevelWindows(className, title)) {
        if (owner == process && ::IsWindowVisible(window)) return window;
    }
    return nullptr;
}

inline bool ControlShown(HWND window, int id) {
    HWND control = ::GetDlgItem(window, id);
    return control != nullptr && ::IsWindowVisible(control);
}

// The notification-area icon of the main window exists: only an existing icon can be modified.
inline bool TrayIconPresent(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = 176;
    data.uFlags = NIF_TIP;
    wcscpy(data.szTip, L"Glyphard");
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// A message the window answers only after every message posted before it was handled.
inline bool Settled(HWND window) {
    DWORD_PTR ignored = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored) != 0;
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
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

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
    // The main window of this process, shown or not, once it carries its title.
    HWND WaitForMainWindow(std::chrono::milliseconds limit, bool shown) const {
        HWND window = nullptr;
        WaitFor(
            [&] {
                for (auto [candidate, process] : MainWindows())
                    if (process == id_ && (!shown || ::IsWindowVisible(candidate))) window = candidate;
                return window != nullptr;
            },
            limit);
        return window;
    }
    // The window exists (with its title) before its initialisation has run; it is ready once shown.
    HWND WaitForShownMainWindow(std::chrono::milliseconds limit) const { return WaitForMainWindow(limit, true); }
    std::string Describe() const {
        return Ended(0ms) ? "it ended with " + std::to_string(ExitCode()) : std::string("it still runs");
    }

private:
    winkit::KernelHandle process_;
    DWORD id_ = 0;
};

inline std::wstring ReadMachineValue(const wchar_t* name) {
    wchar_t buffer[512] = {};
    DWORD size = sizeof buffer;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, kKey, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return L"<missing>";
    return buffer;
}

inline void WriteMachineValue(const wchar_t* name, const std::wstring& value) {
    ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, name, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// The per-user key, as any program of the user could write it.
inline void WriteUserValue(const wchar_t* name, const std::wstring& value) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// A copy of the program in a fresh folder whose path holds a space, with the product's registry
// key emptied but for UpdateYN "No" (the update check's own tests turn it on); both are removed
// afterwards.
class ProgramFolderTest : public testing::Test {
protected:
    std::filesystem::path folder;
    std::wstring program;

    void SetUp() override {
        // A folder of its own for each test: a program a failed test left behind cannot hold
        // the next test's files.
        static int tests = 0;
        folder = std::filesystem::temp_directory_path() /
                 (L"Glyphard app test " + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++tests));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        program = (folder / L"Glyphard.exe").wstring();
        const std::wstring built = HostPathForWine(GH_GLYPHARD_EXE);
        ASSERT_TRUE(::CopyFileW(built.c_str(), program.c_str(), FALSE)) << "cannot copy " << testing::PrintToString(built);
        // The program loads GlyphardDll.dll from its own folder.
        const std::wstring library = (std::filesystem::path(built).parent_path() / L"GlyphardDll.dll").wstring();
        ASSERT_TRUE(::CopyFileW(library.c_str(), (folder / L"GlyphardDll.dll").wstring().c_str(), FALSE))
            << "cannot copy " << testing::PrintToString(library);
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
        WriteMachineValue(L"UpdateYN", L"No");
    }

    void TearDown() override {
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void WriteConfig(const std::string& generalSection) const {
        std::ofstream(folder / "Config.cfg", std::ios::binary) << "[General]\r\n" << generalSection;
    }

    std::string LogBytes() const {
        std::ifstream file(folder / "GHlog.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
};

}  // namespace app_test

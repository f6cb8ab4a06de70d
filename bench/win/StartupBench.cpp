// Start-up of Glyphard.exe (empty library, no service, not the first start) against a bare
// dialog program that shows the same window template and nothing else, alternately in the same
// run: from the moment the process is created to the moment its window is visible. Each program
// is started once unmeasured first, so that neither pays alone for Wine's first loading of the
// system libraries. Ends with "RATIO startup_to_window <ours/anchor>" of the medians.
//
// Usage: startup_bench GLYPHARD.exe BARE-DIALOG.exe WORK-FOLDER
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 7;
constexpr DWORD kWindowDeadlineMs = 60000;
constexpr wchar_t kKey[] = L"Software\\Hanvara\\Glyphard";

struct Program {
    const wchar_t* label;
    std::wstring path;
    std::wstring folder;
    const wchar_t* windowClass;
    const wchar_t* title;
    WPARAM closeCode;  // ours: a non-zero close code closes without the question
};

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

HWND ShownWindowOf(const Program& program, DWORD process) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, program.windowClass, program.title)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// Milliseconds from process creation to its visible window; negative on failure.
double StartAndMeasure(const Program& program) {
    std::wstring commandLine = L"\"" + program.path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    LARGE_INTEGER start, shown;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        program.folder.c_str(), &startup, &info)) {
        return -1;
    }
    CloseHandle(info.hThread);
    HWND window = nullptr;
    const ULONGLONG deadline = GetTickCount64() + kWindowDeadlineMs;
    while ((window = ShownWindowOf(program, info.dwProcessId)) == nullptr && GetTickCount64() < deadline) {
        if (WaitForSingleObject(info.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    QueryPerformanceCounter(&shown);
    if (window != nullptr) PostMessageW(window, WM_CLOSE, program.closeCode, 0);
    if (WaitForSingleObject(info.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hProcess);
    return window != nullptr ? Milliseconds(start, shown) : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void SetProductValue(const wchar_t* name, const wchar_t* value) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, name, REG_SZ, value,
                    static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fwprintf(stderr, L"usage: startup_bench GLYPHARD.exe BARE-DIALOG.exe WORK-FOLDER\n");
        return 2;
    }
    const std::wstring work = argv[3];
    CreateDirectoryW(work.c_str(), nullptr);
    // Glyphard runs from a program folder of its own with an empty library.
    const std::wstring ours = work + L"\\Glyphard.exe";
    if (!CopyFileW(argv[1], ours.c_str(), FALSE)) {
        std::fwprintf(stderr, L"startup_bench: cannot copy %ls\n", argv[1]);
        return 1;
    }
    // Not the first start (its tutorial), no automatic sign-in and no update check (no service here).
    SetProductValue(L"First2", L"No");
    SetProductValue(L"AutoLogin", L"0");
    SetProductValue(L"UpdateYN", L"No");

    const Program programs[] = {
        {L"ours", ours, work, L"__H_Glyphard__", L"Glyphard", 1},
        {L"anchor", argv[2], work, L"__H_Glyphard__", L"Bare dialog", 0},
    };
    for (const Program& program : programs) {
        if (StartAndMeasure(program) < 0) {
            std::fwprintf(stderr, L"startup_bench: %ls showed no window\n", program.path.c_str());
            return 1;
        }
    }
    std::vector<double> times[2];
    for (int round = 0; round < kRounds * 2; ++round) {
        const int which = (round % 2 == 0) == (round / 2 % 2 == 0) ? 0 : 1;
        const double ms = StartAndMeasure(programs[which]);
        if (ms < 0) {
            std::fwprintf(stderr, L"startup_bench: %ls showed no window\n", programs[which].path.c_str());
            return 1;
        }
        times[which].push_back(ms);
        std::printf("startup_to_window/%ls round %d: %.1f ms\n", programs[which].label, round, ms);
    }
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
    const double oursMs = Median(times[0]);
    const double anchorMs = Median(times[1]);
    std::printf("startup_to_window/ours    median %.1f ms\n", oursMs);
    std::printf("startup_to_window/anchor  median %.1f ms\n", anchorMs);
    std::printf("RATIO startup_to_window %.3f\n", oursMs / anchorMs);
    return 0;
}

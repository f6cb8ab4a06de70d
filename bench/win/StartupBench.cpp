// Start-up of Glyphard.exe (the sample library, no service, not the first start) against a bare
// dialog program that shows the same window template and nothing else, alternately in the same
// run. Each program is started once unmeasured first, so that neither pays alone for Wine's
// first loading of the system libraries.
//
//   startup_to_ready     process creation until the window is visible and answers a sent WM_NULL
//                        within 50 ms every time for the next 2 s, with its group tree filled (the
//                        bare dialog has no tree to fill): the start a user feels. The 2 s of
//                        watching are not counted.
//   startup_to_window    process creation until the window is visible.
//   first_signin_dialog  (ours alone) the sign-in button pressed 3 s after the window showed,
//                        until the sign-in dialog is visible.
//   startup_to_ready_100k  startup_to_ready with a generated library of many fonts, except that
//                        the tree may fill after the window is ready: the watch goes on until
//                        the tree is filled and the window has answered at once for 2 s more,
//                        and reports when the tree was filled and the longest time the window
//                        took to answer over the whole watch (a probe not answered within 50 ms
//                        counts until the window answers again).
//   per_font             (MEMORY) the private bytes of the program with that library at the end
//                        of that watch, above those of the program with no library, per font.
//
// Prints "RATIO startup_to_ready", "RATIO startup_to_window" (medians, ours/anchor) and
// "LATENCY first_signin_dialog <ms>" (median) as each is measured, and all of them again at the end.
//
// Usage: startup_bench [--quick] PROGRAM-FOLDER BARE-DIALOG.exe [LARGE-FOLDER FONTS EMPTY-FOLDER]
//   PROGRAM-FOLDER holds Glyphard.exe with GlyphardDll.dll and its library; LARGE-FOLDER the same
//   with a library of FONTS fonts, EMPTY-FOLDER with none. --quick starts each program once
//   measured, to show that the benchmark still runs.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>
#include "bench/win/BenchLines.h"
#include "bench/win/QuickFlag.h"

namespace {

constexpr int kRounds = 7;
constexpr int kLargeRounds = 3;
constexpr int kSignInRounds = 3;
constexpr DWORD kWindowDeadlineMs = 60000;
constexpr DWORD kReadyDeadlineMs = 60000;
constexpr DWORD kAnswerMs = 50;        // a sent WM_NULL answered within this is "at once"
constexpr double kSteadyMs = 2000;     // ... and so for this long
constexpr DWORD kProbeGapMs = 5;
constexpr DWORD kSignInPressDelayMs = 3000;
constexpr DWORD kDialogDeadlineMs = 30000;
constexpr int kGroupTree = 1031;
constexpr int kSignInButton = 1060;
constexpr int kSignInDialogClose = 1060;  // the sign-in dialog's own close button
constexpr wchar_t kKey[] = L"Software\\Hanvara\\Glyphard";
constexpr wchar_t kMainClass[] = L"__H_Glyphard__";
constexpr wchar_t kSignInTitle[] = L"로그인";

struct Program {
    const wchar_t* label;
    std::wstring path;
    std::wstring folder;
    const wchar_t* title;
    WPARAM closeCode;  // ours: a non-zero close code closes without the question
    enum class Tree { kNone, kAtReady, kMayFollow } tree;
};

class Stopwatch {
public:
    Stopwatch() {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double Ms() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_;
    LARGE_INTEGER start_;
};

struct WindowSearch {
    DWORD process;
    const wchar_t* className;
    const wchar_t* title;
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !IsWindowVisible(window)) return TRUE;
    wchar_t text[64] = {};
    GetClassNameW(window, text, 64);
    if (std::wcscmp(text, search->className) != 0) return TRUE;
    GetWindowTextW(window, text, 64);
    if (std::wcscmp(text, search->title) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

HWND ShownWindowOf(DWORD process, const wchar_t* className, const wchar_t* title) {
    WindowSearch search{process, className, title};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The process with its window shown; ended (closed, else by force) when it goes.
class StartedProgram {
public:
    explicit StartedProgram(const Program& program) : program_(program) {
        std::wstring commandLine = L"\"" + program.path + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(program.path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            program.folder.c_str(), &startup, &info)) {
            return;
        }
        CloseHandle(info.hThread);
        process_ = info.hProcess;
        id_ = info.dwProcessId;
        const ULONGLONG deadline = GetTickCount64() + kWindowDeadlineMs;
        while ((window_ = ShownWindowOf(id_, kMainClass, program.title)) == nullptr && GetTickCount64() < deadline) {
            if (WaitForSingleObject(process_, 1) == WAIT_OBJECT_0) break;
        }
        shownMs_ = clock_.Ms();
    }
    ~StartedProgram() {
        if (process_ == nullptr) return;
        if (HWND dialog = ShownWindowOf(id_, L"#32770", kSignInTitle)) {
            // The sign-in dialog closes by its own close button only.
            HWND close = GetDlgItem(dialog, kSignInDialogClose);
            PostMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
            PostMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        }
        if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, program_.closeCode, 0);
        if (WaitForSingleObject(process_, 30000) != WAIT_OBJECT_0) TerminateProcess(process_, 1);
        CloseHandle(process_);
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    HWND Window() const { return window_; }
    DWORD Id() const { return id_; }
    const Stopwatch& Clock() const { return clock_; }
    double PrivateBytes() const {
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof(counters);
        if (!GetProcessMemoryInfo(process_, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters))) {
            return -1;
        }
        // Wine leaves PrivateUsage empty; the commit charge is the same figure on Windows.
        return static_cast<double>(counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage);
    }
    double ShownMs() const { return shownMs_; }

private:
    const Program& program_;
    Stopwatch clock_;  // from just before the process was created
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    HWND window_ = nullptr;
    double shownMs_ = -1;
};

struct StartTimes {
    double shown = -1;
    double ready = -1;
    double treeFilled = -1;
    double longestAnswer = 0;  // the longest wait for an answer to a WM_NULL after the window showed
    double privateBytes = -1;  // at the end of the watch
};

// Sends WM_NULL again and again from the moment the window shows; ready is the first moment from
// which every answer came within kAnswerMs for kSteadyMs (the group tree filled, for a program
// that must have it then). The watch ends there, or for a tree that may follow, once the tree is
// filled and the window has answered at once for kSteadyMs after that.
StartTimes MeasureStart(const Program& program) {
    StartedProgram started(program);
    StartTimes times;
    if (started.Window() == nullptr) return times;
    times.shown = started.ShownMs();
    const Stopwatch& clock = started.Clock();
    HWND tree = GetDlgItem(started.Window(), kGroupTree);
    double steadySince = -1;
    double waitingSince = -1;  // the first probe of a run that was not answered in time
    while (clock.Ms() - times.shown < kReadyDeadlineMs) {
        const double sent = clock.Ms();
        DWORD_PTR result = 0;
        const bool answered =
            SendMessageTimeoutW(started.Window(), WM_NULL, 0, 0, SMTO_NORMAL, kAnswerMs, &result) != 0;
        const double answer = clock.Ms();
        if (waitingSince < 0) waitingSince = sent;
        if (answered) {
            times.longestAnswer = std::max(times.longestAnswer, answer - waitingSince);
            waitingSince = -1;
        }
        if (!answered || answer - sent > kAnswerMs) {
            steadySince = -1;
            continue;
        }
        if (program.tree != Program::Tree::kNone && times.treeFilled < 0) {
            DWORD_PTR count = 0;
            if (SendMessageTimeoutW(tree, TVM_GETCOUNT, 0, 0, SMTO_NORMAL, kAnswerMs, &count) != 0 && count > 0) {
                times.treeFilled = clock.Ms();
            }
        }
        const bool filled = program.tree == Program::Tree::kNone || times.treeFilled >= 0;
        const bool readyNeedsTree = program.tree == Program::Tree::kAtReady;
        if ((filled || !readyNeedsTree) && steadySince < 0) steadySince = sent;
        if (steadySince >= 0 && answer - steadySince >= kSteadyMs && times.ready < 0) times.ready = steadySince;
        if (filled && steadySince >= 0 && answer - std::max(steadySince, times.treeFilled) >= kSteadyMs) {
            times.privateBytes = started.PrivateBytes();
            break;
        }
        Sleep(kProbeGapMs);
    }
    return times;
}

// The sign-in button pressed a while after the window showed, as a click; milliseconds until the
// sign-in dialog is visible, negative when it never shows.
double MeasureFirstSignInDialog(const Program& program) {
    StartedProgram started(program);
    if (started.Window() == nullptr) return -1;
    Sleep(kSignInPressDelayMs);
    HWND button = GetDlgItem(started.Window(), kSignInButton);
    const double pressed = started.Clock().Ms();
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    while (started.Clock().Ms() - pressed < kDialogDeadlineMs) {
        if (ShownWindowOf(started.Id(), L"#32770", kSignInTitle) != nullptr) return started.Clock().Ms() - pressed;
        Sleep(1);
    }
    return -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void SetProductValue(const wchar_t* name, const wchar_t* value) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, name, REG_SZ, value,
                    static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
}

bool Failed(const Program& program, const char* what) {
    std::fwprintf(stderr, L"startup_bench: %ls %hs\n", program.path.c_str(), what);
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const bool quick = TakeQuickFlag(argc, argv);
    if (argc != 3 && argc != 6) {
        std::fwprintf(stderr,
                      L"usage: startup_bench [--quick] PROGRAM-FOLDER BARE-DIALOG.exe [LARGE-FOLDER FONTS EMPTY-FOLDER]\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const std::wstring ours = folder + L"\\Glyphard.exe";
    // Not the first start (its tutorial), no automatic sign-in, and a service address nothing
    // answers at, so that no start waits on the network of the machine it runs on.
    SetProductValue(L"First2", L"No");
    SetProductValue(L"AutoLogin", L"0");
    SetProductValue(L"UpdateYN", L"No");
    for (const wchar_t* name : {L"GlyphardURL", L"UpdateURL", L"FontFileURL"}) {
        SetProductValue(name, L"http://127.0.0.1:9/");
    }

    const Program programs[] = {
        {L"ours", ours, folder, L"Glyphard", 1, Program::Tree::kAtReady},
        {L"anchor", argv[2], folder, L"Bare dialog", 0, Program::Tree::kNone},
    };
    for (const Program& program : programs) {
        if (MeasureStart(program).ready < 0 && Failed(program, "showed no window that answers")) return 1;
    }
    const int rounds = quick ? 1 : kRounds;
    std::vector<double> shown[2], ready[2];
    for (int round = 0; round < rounds * 2; ++round) {
        const int which = (round % 2 == 0) == (round / 2 % 2 == 0) ? 0 : 1;
        const StartTimes times = MeasureStart(programs[which]);
        if (times.ready < 0 && Failed(programs[which], "showed no window that answers")) return 1;
        shown[which].push_back(times.shown);
        ready[which].push_back(times.ready);
        std::printf("startup/%ls round %d: window %.1f ms, ready %.1f ms, tree %.1f ms, longest answer %.1f ms\n",
                    programs[which].label, round, times.shown, times.ready, times.treeFilled, times.longestAnswer);
    }

    BenchLines lines;
    std::printf("startup_to_ready/ours     median %.1f ms\n", Median(ready[0]));
    std::printf("startup_to_ready/anchor   median %.1f ms\n", Median(ready[1]));
    std::printf("startup_to_window/ours    median %.1f ms\n", Median(shown[0]));
    std::printf("startup_to_window/anchor  median %.1f ms\n", Median(shown[1]));
    lines.Add("RATIO startup_to_ready %.3f", Median(ready[0]) / Median(ready[1]));
    lines.Add("RATIO startup_to_window %.3f", Median(shown[0]) / Median(shown[1]));

    std::vector<double> dialog;
    for (int round = 0; round < (quick ? 1 : kSignInRounds); ++round) {
        const double ms = MeasureFirstSignInDialog(programs[0]);
        if (ms < 0 && Failed(programs[0], "showed no sign-in dialog")) return 1;
        dialog.push_back(ms);
        std::printf("first_signin_dialog round %d: %.1f ms\n", round, ms);
    }
    lines.Add("LATENCY first_signin_dialog %.0f", Median(dialog));

    // The large library against the same anchor, and the memory it costs.
    std::vector<double> largeReady[2], largeTree, largeWait;
    double largeBytes = -1, emptyBytes = -1, largeFonts = 0;
    if (argc == 6) {
        largeFonts = std::wcstod(argv[4], nullptr);
        const Program large{L"ours 100k", std::wstring(argv[3]) + L"\\Glyphard.exe", argv[3], L"Glyphard", 1,
                            Program::Tree::kMayFollow};
        const Program empty{L"ours empty", std::wstring(argv[5]) + L"\\Glyphard.exe", argv[5], L"Glyphard", 1,
                            Program::Tree::kNone};
        const Program* both[] = {&large, &programs[1]};
        for (int round = 0; round < (quick ? 1 : kLargeRounds) * 2; ++round) {
            const int which = round % 2;
            const StartTimes times = MeasureStart(*both[which]);
            if (times.ready < 0 && Failed(*both[which], "showed no window that answers")) return 1;
            largeReady[which].push_back(times.ready);
            if (which == 0) {
                if (times.privateBytes < 0 && Failed(large, "never filled its tree")) return 1;
                largeBytes = largeBytes < 0 ? times.privateBytes : std::min(largeBytes, times.privateBytes);
                largeTree.push_back(times.treeFilled);
                largeWait.push_back(times.longestAnswer);
            }
            std::printf("startup_100k/%ls round %d: window %.1f ms, ready %.1f ms, tree %.1f ms, longest answer %.1f ms\n",
                        both[which]->label, round, times.shown, times.ready, times.treeFilled, times.longestAnswer);
        }
        std::printf("startup_to_ready_100k/ours    median %.1f ms (%.0f fonts)\n", Median(largeReady[0]), largeFonts);
        std::printf("startup_to_ready_100k/anchor  median %.1f ms\n", Median(largeReady[1]));
        lines.Add("RATIO startup_to_ready_100k %.3f", Median(largeReady[0]) / Median(largeReady[1]));
        lines.Add("LATENCY startup_100k_tree %.0f", Median(largeTree));
        lines.Add("LATENCY startup_100k_longest_answer %.0f", Median(largeWait));
        const StartTimes times = MeasureStart(empty);
        if (times.ready < 0 && Failed(empty, "showed no window that answers")) return 1;
        emptyBytes = times.privateBytes;
        lines.Add("MEMORY per_font %.0f bytes (private bytes %.0f with %.0f fonts, %.0f with none)",
                  (largeBytes - emptyBytes) / largeFonts, largeBytes, largeFonts, emptyBytes);
    }
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
    lines.PrintSummary();
    return 0;
}

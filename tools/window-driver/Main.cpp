// Drives a running Glyphard.exe (or GlyphardUpdater.exe) for the scripts that show it
// (screenshots, the quick start): finds the window by its class and title, clicks its controls
// by identifier and waits for the state the click should bring. Not shipped.
//
// Usage: window-driver.exe STEP...
//   updater              the steps that follow act on the updater's window
//   wait-window          wait until the window is shown
//   click ID             click control ID of the main window
//   wait-visible ID      wait until control ID is shown
//   wait-text ID TEXT    wait until control ID's text contains TEXT
//   wait-uncovered       wait until no other window of the program shows over the main one
//                        (a notice, the sign-in veil)
//   settle               let the window finish painting
// Every wait ends after 60 s; the exit code is then 1.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD kDeadlineMs = 60000;

bool g_updater = false;

HWND MainWindow() {
    HWND window = g_updater ? ::FindWindowW(L"#32770", L"Glyphard Updater") : ::FindWindowW(L"__H_Glyphard__", L"Glyphard");
    return window != nullptr && ::IsWindowVisible(window) ? window : nullptr;
}

template <typename Condition>
bool WaitFor(Condition condition) {
    const ULONGLONG deadline = ::GetTickCount64() + kDeadlineMs;
    while (!condition()) {
        if (::GetTickCount64() > deadline) return false;
        ::Sleep(50);
    }
    return true;
}

bool ControlShown(int id) {
    HWND window = MainWindow();
    HWND control = window != nullptr ? ::GetDlgItem(window, id) : nullptr;
    return control != nullptr && ::IsWindowVisible(control);
}

struct WindowSearch {
    HWND main;
    DWORD process;
    bool found;
};

BOOL CALLBACK OtherShownWindowOfProcess(HWND candidate, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    DWORD process = 0;
    ::GetWindowThreadProcessId(candidate, &process);
    if (candidate == search->main || process != search->process || !::IsWindowVisible(candidate)) return TRUE;
    search->found = true;
    return FALSE;
}

// Any visible top-level window of the main window's process other than the main window itself.
bool ProgramWindowCovers() {
    HWND window = MainWindow();
    if (window == nullptr) return false;
    WindowSearch search{window, 0, false};
    ::GetWindowThreadProcessId(window, &search.process);
    ::EnumWindows(OtherShownWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring step = argv[i];
        const int id = i + 1 < argc ? std::wcstol(argv[i + 1], nullptr, 10) : 0;
        bool done = true;
        if (step == L"updater") {
            g_updater = true;
        } else if (step == L"wait-text") {
            const std::wstring wanted = i + 2 < argc ? argv[i + 2] : L"";
            i += 2;
            done = WaitFor([id, &wanted] {
                HWND window = MainWindow();
                wchar_t text[512] = {};
                if (window != nullptr) ::GetDlgItemTextW(window, id, text, 512);
                return window != nullptr && std::wstring(text).find(wanted) != std::wstring::npos;
            });
        } else if (step == L"wait-window") {
            done = WaitFor([] { return MainWindow() != nullptr; });
        } else if (step == L"click") {
            ++i;
            HWND window = MainWindow();
            HWND control = window != nullptr ? ::GetDlgItem(window, id) : nullptr;
            done = control != nullptr;
            if (done) ::SendMessageW(control, BM_CLICK, 0, 0);
        } else if (step == L"wait-visible") {
            ++i;
            done = WaitFor([id] { return ControlShown(id); });
        } else if (step == L"wait-uncovered") {
            done = WaitFor([] { return MainWindow() != nullptr && !ProgramWindowCovers(); });
        } else if (step == L"settle") {
            // A message answered after the window's queue was worked off, then a moment for the
            // compositor.
            HWND window = MainWindow();
            DWORD_PTR ignored = 0;
            done = window != nullptr && ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kDeadlineMs, &ignored);
            ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            ::Sleep(500);
        } else {
            std::fwprintf(stderr, L"window-driver: unknown step %ls\n", step.c_str());
            return 2;
        }
        if (!done) {
            std::fwprintf(stderr, L"window-driver: %ls did not come about\n", step.c_str());
            return 1;
        }
    }
    return 0;
}

// close-programs FOLDER SECONDS: closes the updater and the main program of the installation in
// FOLDER the way they close themselves (the updater finishes what it installs, the main program
// saves the library and releases its fonts) and waits for both to end. The updater restarts the
// main program when it ends, so this goes on until neither runs.
// The programs are known by their processes: the program files of FOLDER, which only an
// administrator could put there. Their names (mutex, window class and title) any program can
// take first; a window of that name is closed only when its process runs our file.
// Exit code 0 once neither runs, 1 when one still runs after SECONDS, 2 on a wrong command line.

#include <windows.h>

#include <chrono>
#include <cwchar>
#include <string>

#include "common/settings/AppFileNames.h"
#include "common/settings/ProgramInstance.h"
#include "common/io/FileSystem.h"

using common::JoinPath;
using common::ProgramRuns;
using common::RunsProgramFile;

namespace {

// The main window's close code that skips the question; the library is still saved.
constexpr WPARAM kCloseWithoutAsking = 1;

struct CloseRequest {
    const wchar_t* className;
    const wchar_t* title;
    std::wstring program;
    WPARAM closeCode;
};

BOOL CALLBACK CloseIfOurs(HWND window, LPARAM context) {
    const auto* request = reinterpret_cast<const CloseRequest*>(context);
    wchar_t text[64] = {};
    if (::GetClassNameW(window, text, 64) == 0 || std::wcscmp(text, request->className) != 0) return TRUE;
    if (::GetWindowTextW(window, text, 64) == 0 || std::wcscmp(text, request->title) != 0) return TRUE;
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (RunsProgramFile(process, request->program)) ::PostMessageW(window, WM_CLOSE, request->closeCode, 0);
    return TRUE;
}

void Close(const CloseRequest& request) { ::EnumWindows(&CloseIfOurs, reinterpret_cast<LPARAM>(&request)); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    wchar_t* end = nullptr;
    const long seconds = std::wcstol(argv[2], &end, 10);
    if (end == argv[2] || *end != L'\0' || seconds < 0) return 2;

    const std::wstring folder = argv[1];
    const CloseRequest updater{L"#32770", common::kUpdaterWindowTitle, JoinPath(folder, common::kUpdaterProgramName), 0};
    const CloseRequest mainProgram{common::kMainWindowClassName, common::kMainWindowTitle,
                                   JoinPath(folder, common::kMainProgramName), kCloseWithoutAsking};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const bool updaterRuns = ProgramRuns(updater.program);
        if (!updaterRuns && !ProgramRuns(mainProgram.program)) return 0;
        if (std::chrono::steady_clock::now() >= deadline) return 1;
        // The main program waits while the updater still works: the updater starts it again.
        Close(updaterRuns ? updater : mainProgram);
        ::Sleep(100);
    }
}

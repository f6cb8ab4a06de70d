#include "Glyphard/mainwindow/GlyphardApp.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/CommandLine.h"
#include "Glyphard/mainwindow/GlyphardDlg.h"
#include "common/settings/ProgramInstance.h"
#include "common/log/Log.h"
#include "Glyphard/res/resource.h"
#include "common/text/TextConversion.h"

using common::ClaimProgramName;
using common::IsOurProgram;
using common::NameClaim;
using common::ProcessImagePath;
using common::ProgramName;
using common::WideToCp949;
using common::WriteLog;
using common::kMainWindowClassName;
using common::kMainWindowTitle;
using common::kSingleInstanceMutexName;

namespace glyphard {
namespace {

// The main window's template names this class: the system dialog class under our own name,
// so that a second copy can tell our window from other dialogs.
void RegisterMainWindowClass(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    if (!::GetClassInfoW(instance, L"#32770", &windowClass)) return;
    windowClass.lpszClassName = kMainWindowClassName;
    ::RegisterClassW(&windowClass);
}

struct WindowSearch {
    std::wstring ownImage;
    HWND found = nullptr;
};

BOOL CALLBACK TakeOurMainWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowSearch*>(context);
    wchar_t text[64] = {};
    if (::GetClassNameW(window, text, 64) == 0 || std::wstring(text) != kMainWindowClassName) return TRUE;
    if (::GetWindowTextW(window, text, 64) == 0 || std::wstring(text) != kMainWindowTitle) return TRUE;
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (!IsOurProgram(process, search->ownImage)) return TRUE;
    search->found = window;
    return FALSE;
}

// By class and title, and only a window whose process runs this program file with
// administrator rights: any program can make a window of our class and title.
HWND FindRunningCopysWindow() {
    WindowSearch search{ProcessImagePath(::GetCurrentProcessId()), nullptr};
    if (search.ownImage.empty()) return nullptr;
    ::EnumWindows(&TakeOurMainWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// False when no running copy's window was found.
bool HandOverToRunningCopy() {
    HWND window = FindRunningCopysWindow();
    if (window == nullptr) return false;
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::SetForegroundWindow(window);
    // A package opened from Explorer while a copy runs goes to that copy, which asks the user as
    // for any other package; the running copy only queues it, so this send returns at once.
    const std::wstring package = GetCommandLineArgument(2);
    if (GetCommandLineArgument(1) == L"install" && !package.empty()) {
        std::string text = WideToCp949(package);
        text.push_back('\0');
        COPYDATASTRUCT data{0, static_cast<DWORD>(text.size()), text.data()};
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 10000,
                              &ignored);
    }
    return true;
}

}  // namespace

CGlyphardApp::CGlyphardApp() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

bool CGlyphardApp::InitInstance() {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterMainWindowClass(instance);

    ProgramName name = ClaimProgramName(kSingleInstanceMutexName);
    if (name.claim == NameClaim::kHeldByUs) {
        // Another copy runs (its window may still be being made): this one hands over only a
        // package to install.
        HandOverToRunningCopy();
        return false;
    }
    // A name another program took must not keep the program from starting. A copy of ours that
    // started in spite of it still gets the hand-over.
    if (name.claim == NameClaim::kTaken && HandOverToRunningCopy()) return false;
    singleInstanceMutex_ = std::move(name.mutex);

    CGlyphardDlg mainWindow(instance);
    if (name.claim == NameClaim::kTaken) {
        WriteLog(L"[CGlyphardApp::InitInstance] the name \"%ls\" is held by another program; started without it",
                 kSingleInstanceMutexName);
    }
    mainWindow.Run();
    return false;
}

}  // namespace glyphard

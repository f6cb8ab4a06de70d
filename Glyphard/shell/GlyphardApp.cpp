#include "GlyphardApp.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>

#include "AppFileNames.h"
#include "GlyphardDlg.h"
#include "resource.h"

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

void ActivateRunningCopy() {
    // By class and title: any other window may carry our title (a folder named "Glyphard").
    HWND window = ::FindWindowW(kMainWindowClassName, kMainWindowTitle);
    if (window == nullptr) return;  // still being created: this copy ends silently
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::SetForegroundWindow(window);
}

}  // namespace

CGlyphardApp::CGlyphardApp() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

bool CGlyphardApp::InitInstance() {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterMainWindowClass(instance);

    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, kSingleInstanceMutexName);
    const bool anotherCopyRuns = mutex != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
    singleInstanceMutex_.reset(mutex);
    if (singleInstanceMutex_) ::ReleaseMutex(singleInstanceMutex_.get());

    if (anotherCopyRuns) {
        // This copy's own arguments are dropped.
        ActivateRunningCopy();
        return false;
    }

    CGlyphardDlg mainWindow(instance);
    mainWindow.Run();
    return false;
}

}  // namespace glyphard

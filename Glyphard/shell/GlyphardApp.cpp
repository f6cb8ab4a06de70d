#include "GlyphardApp.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "AppFileNames.h"
#include "CommandLine.h"
#include "GlyphardDlg.h"
#include "resource.h"
#include "text/TextConversion.h"

using common::WideToCp949;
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

void ActivateRunningCopy() {
    // By class and title: any other window may carry our title (a folder named "Glyphard").
    HWND window = ::FindWindowW(kMainWindowClassName, kMainWindowTitle);
    if (window == nullptr) return;  // still being created: this copy ends silently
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
        // This copy hands over only a package to install.
        ActivateRunningCopy();
        return false;
    }

    CGlyphardDlg mainWindow(instance);
    mainWindow.Run();
    return false;
}

}  // namespace glyphard

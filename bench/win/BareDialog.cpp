// The anchor of the start-up benchmark: the main window's own dialog template (102, with every
// control), shown by a program that does nothing else: no skin, no settings, no library.
#include <windows.h>
#include <commctrl.h>

#include "Glyphard/res/resource.h"

namespace {

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        ::SetWindowTextW(window, L"Bare dialog");
        return TRUE;
    case WM_CLOSE:
        ::EndDialog(window, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The template names the main window's class: the system dialog class under that name.
    WNDCLASSW windowClass{};
    if (::GetClassInfoW(instance, L"#32770", &windowClass)) {
        windowClass.lpszClassName = L"__H_Glyphard__";
        ::RegisterClassW(&windowClass);
    }
    return static_cast<int>(::DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_GLYPHARD_DIALOG), nullptr, &DialogProc, 0));
}

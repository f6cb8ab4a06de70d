#pragma once
// A stand-in for the main window: a top-level window with the package list (1007) and the
// removal progress bar (1019), which hands its messages to the package part, over a library in
// a scratch folder with a registration engine whose font table calls are recorded.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "ActivationTestSupport.h"
#include "activation/FontRegistrationEngine.h"
#include "packages/PackagePart.h"
#include "resource.h"
#include "winkit/Window.h"

namespace package_test {

class PackageWindowHost : public winkit::Window {
public:
    bool Open() {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
        ::InitCommonControlsEx(&controls);
        winkit::WindowClassArgs windowClass;
        windowClass.name = L"GlyphardPackageTestHost";
        windowClass.background = ::GetSysColorBrush(COLOR_WINDOW);
        RegisterClass(instance, windowClass);
        winkit::CreateArgs args;
        args.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        args.bounds = RECT{40, 40, 40 + 560, 40 + 440};
        args.title = L"Glyphard";
        if (!Create(instance, windowClass.name, args)) return false;
        ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 20, 20, 520, 360,
                          Handle(), reinterpret_cast<HMENU>(IDC_PACKAGE_LIST), instance, nullptr);
        ::CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 20, 400, 520, 12, Handle(),
                          reinterpret_cast<HMENU>(IDC_REMOVE_PROGRESS), instance, nullptr);
        return true;
    }

    glyphard::PackagePart* part = nullptr;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        if (part != nullptr && part->HandleMessage(message, wParam, lParam, result)) return result;
        return winkit::Window::HandleMessage(message, wParam, lParam);
    }
};

}  // namespace package_test

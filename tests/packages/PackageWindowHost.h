/*
 * Opens a popup window with a list view and a progress bar as children, and passes the messages it
 * receives to the package part that its pointer names. The fixture opens the window first, because
 * the part attaches to it, and sets the pointer last; at tear-down it clears the pointer before it
 * destroys the part. Without a part, each message gets the base window's handling, so creation and
 * destruction never reach one.
 */
#pragma once
// A stand-in for the main window: a top-level window with the package list (1007) and the
// removal progress bar (1019), which hands the package part the messages the main window hands
// it, in the same way.

#include <windows.h>
#include <commctrl.h>

#include <string_view>

#include "Glyphard/process/CopyDataText.h"
#include "Glyphard/res/resource.h"
#include "Glyphard/parts/IPackagePart.h"
#include "winkit/Window.h"

namespace package_test {

class PackageWindowHost : public winkit::Window {
public:
    bool Open() {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        // Registers the list view and progress bar classes, which must exist before the child
        // windows are created below.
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

    // Not owned, and null outside the span between the fixture's set-up and tear-down.
    glyphard::IPackagePart* part = nullptr;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (part == nullptr) return winkit::Window::HandleMessage(message, wParam, lParam);
        switch (message) {
        case glyphard::kRemovePackageMessage:
            // The result goes back to the sender: the removal tests expect 0 for a queued removal
            // and -1 without a selection.
            return part->RemoveSelected();
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_REMOVE_PACKAGE && HIWORD(wParam) == BN_CLICKED) part->OnRemoveButton();
            if (LOWORD(wParam) == ID_CHOOSE_PACKAGE_FILE) part->ChoosePackageFile();
            return 0;
        case WM_COPYDATA: {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (data == nullptr || data->lpData == nullptr || data->cbData == 0) return FALSE;
            // The bytes are valid only during this message, so the path is turned into a string of
            // its own first.
            const std::wstring path = glyphard::TextFromCopyData(
                std::string_view(static_cast<const char*>(data->lpData), static_cast<std::size_t>(data->cbData)));
            if (!path.empty()) part->InstallPackageFile(path);
            return FALSE;
        }
        case WM_DEVICECHANGE:
            return part->OnDeviceChange(wParam, lParam);
        default:
            return winkit::Window::HandleMessage(message, wParam, lParam);
        }
    }
};

}  // namespace package_test

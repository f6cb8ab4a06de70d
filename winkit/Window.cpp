#include "winkit/Window.h"

#include "winkit/Control.h"
#include "winkit/LastResort.h"
#include "winkit/Reflection.h"

namespace winkit {

// The derived part is already gone here, so messages sent during this destruction reach
// Window::HandleMessage, not an override. A class that must see its own WM_DESTROY has to call
// Destroy earlier.
Window::~Window() { Destroy(); }

bool Window::RegisterClass(HINSTANCE instance, const WindowClassArgs& args) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // A class already registered under this name is used as it stands, and the other args are
    // ignored.
    if (::GetClassInfoExW(instance, args.name, &windowClass)) return true;
    windowClass.style = args.style;
    windowClass.lpfnWndProc = &Window::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = args.cursor != nullptr ? args.cursor : ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = args.background;
    windowClass.lpszClassName = args.name;
    return ::RegisterClassExW(&windowClass) != 0;
}

void Window::UnregisterClass(HINSTANCE instance, const wchar_t* name) { ::UnregisterClassW(name, instance); }

bool Window::Create(HINSTANCE instance, const wchar_t* className, const CreateArgs& args) {
    if (window_ != nullptr) return false;
    const RECT& r = args.bounds;
    HWND created = ::CreateWindowExW(args.exStyle, className, args.title, args.style, r.left, r.top,
                                     r.right - r.left, r.bottom - r.top, args.parent, nullptr, instance, this);
    return created != nullptr;
}

void Window::Destroy() {
    if (window_ != nullptr) ::DestroyWindow(window_);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallDefault(message, wParam, lParam);
}

LRESULT Window::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Set before CreateWindowExW returns, so handlers running during creation can already use
        // Handle() and CallDefault.
        self->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no object is
    // linked yet.
    if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);

    LRESULT result = 0;
    if (Guarded("Window::WindowProc", false, [&] {
            return Control::Reflect(NotificationSender(message, wParam, lParam), message, wParam, lParam, result);
        })) {
        return result;
    }
    result = Guarded("Window::WindowProc", LRESULT{0}, [&] { return self->HandleMessage(message, wParam, lParam); });
    // Unlinked only after HandleMessage, which still needs window_ for the default handling. The
    // object must therefore outlive that call; afterwards Create may be used again.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
    }
    return result;
}

}  // namespace winkit

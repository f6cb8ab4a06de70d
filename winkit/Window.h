#pragma once
// A window of a class registered by the object itself. Every message reaches the virtual
// HandleMessage (a switch in the derived class); notifications of attached controls are first
// offered to the control objects.

#include <windows.h>

#include <string>

namespace winkit {

struct WindowClassArgs {
    const wchar_t* name = nullptr;
    UINT style = 0;
    HCURSOR cursor = nullptr;          // null: the arrow
    HBRUSH background = nullptr;
};

struct CreateArgs {
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    RECT bounds{};                     // screen (or parent client) rectangle
    HWND parent = nullptr;             // owner for pop-ups
    const wchar_t* title = L"";
};

class Window {
public:
    Window() = default;
    virtual ~Window();

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Registers a class whose procedure is this framework's; true also when it already exists.
    static bool RegisterClass(HINSTANCE instance, const WindowClassArgs& args);
    static void UnregisterClass(HINSTANCE instance, const wchar_t* name);

    bool Create(HINSTANCE instance, const wchar_t* className, const CreateArgs& args);
    void Destroy();

    HWND Handle() const noexcept { return window_; }

protected:
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};

}  // namespace winkit

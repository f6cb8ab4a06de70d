#pragma once
// Helpers of the skin window tests: waiting with a deadline while the thread's windows work,
// reading pixels back, and a plain host window.

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "winkit/MessagePump.h"
#include "winkit/Window.h"

namespace glyphard::test {

// Pumps this thread's messages until `done()` or the deadline; never a fixed sleep.
template <typename Done>
bool WaitFor(Done done, DWORD timeoutMs = 5000) {
    return winkit::PumpUntil(done, timeoutMs);
}

// Lets every waiting message (paints included) run for a short while.
inline void Settle(DWORD ms = 150) {
    winkit::PumpUntil([] { return false; }, ms);
}

inline COLORREF ScreenPixel(int x, int y) {
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, x, y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

inline COLORREF WindowPixel(HWND window, int x, int y) {
    HDC dc = ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

inline bool Near(COLORREF a, COLORREF b, int tolerance = 6) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A borderless window in the skin's background colour that counts the button commands it gets.
class HostWindow : public winkit::Window {
public:
    bool Open(int x, int y, int width, int height) {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        winkit::WindowClassArgs windowClass;
        windowClass.name = L"GlyphardSkinTestHost";
        static HBRUSH brush = ::CreateSolidBrush(RGB(247, 247, 247));
        windowClass.background = brush;
        RegisterClass(instance, windowClass);
        winkit::CreateArgs args;
        args.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        args.bounds = RECT{x, y, x + width, y + height};
        return Create(instance, windowClass.name, args);
    }
    HWND AddChild(const wchar_t* cls, DWORD style, int id, int x, int y, int width, int height) {
        return ::CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
                                 nullptr);
    }

    int clicks = 0;
    int doubleClicks = 0;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) ++clicks;
        if (message == WM_COMMAND && HIWORD(wParam) == BN_DOUBLECLICKED) ++doubleClicks;
        return winkit::Window::HandleMessage(message, wParam, lParam);
    }
};

}  // namespace glyphard::test

#pragma once
// Owners for device contexts and object selections.

#include <windows.h>

#include <utility>

#include "winkit/Handles.h"

namespace winkit {

// Memory contexts from CreateCompatibleDC.
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DeleteDC(handle); }
};
using MemoryDc = UniqueHandle<MemoryDcTraits>;

using BitmapHandle = GdiObject<HBITMAP>;
using BrushHandle = GdiObject<HBRUSH>;
using FontHandle = GdiObject<HFONT>;
using PenHandle = GdiObject<HPEN>;
using RegionHandle = GdiObject<HRGN>;

// A window's context from GetDC (null window: the screen), released on destruction.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~WindowDc() {
        if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const noexcept { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint / EndPaint.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
    ~PaintDc() { ::EndPaint(window_, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC get() const noexcept { return dc_; }
    const PAINTSTRUCT& info() const noexcept { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// Selects an object into a context and puts the previous one back on destruction.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object != nullptr ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectGuard() {
        if (previous_ != nullptr) ::SelectObject(dc_, previous_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// The header of a top-down picture (top row first) of the given depth, for sections and GetDIBits.
inline BITMAPINFO TopDownBitmapInfo(int width, int height, WORD bitsPerPixel = 32) noexcept {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A 32-bit top-down section; `bits` receives its pixels, width * 4 bytes per row.
inline BitmapHandle CreateTopDownSection(HDC reference, int width, int height, BYTE** bits) {
    const BITMAPINFO info = TopDownBitmapInfo(width, height);
    void* pixels = nullptr;
    BitmapHandle section(::CreateDIBSection(reference, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    *bits = section ? static_cast<BYTE*>(pixels) : nullptr;
    return section;
}

inline int Width(const RECT& r) noexcept { return r.right - r.left; }
inline int Height(const RECT& r) noexcept { return r.bottom - r.top; }

// The window's rectangle in its parent's client coordinates (screen coordinates for a top-level).
inline RECT RectInParent(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    HWND parent = ::GetParent(window);
    if (parent != nullptr && (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

}  // namespace winkit

#pragma once
// A borderless notice window drawn from a bitmap, with a text over it: shown without taking the
// focus, optionally faded in and out, centred on the screen or over its owner, translucent and
// cut to the bitmap's shape. It ignores the mouse. Hiding destroys it; CSplashMessage keeps it.

#include <windows.h>

#include <string>

#include "winkit/Gdi.h"
#include "winkit/Window.h"

namespace glyphard {

class CTransparentWnd : public winkit::Window {
public:
    enum Flags : UINT {
        kAnimateShow = 1,
        kAnimateHide = 2,
        kDropShadow = 4,
        kCentreOnScreen = 8,
        kCentreOnOwner = 16,
        kHideOnInput = 32,
    };
    enum FontStyle : int { kBold = 1, kItalic = 2, kUnderline = 4 };

    CTransparentWnd();
    ~CTransparentWnd() override = default;

    bool Create(HWND owner, const wchar_t* text, UINT flags);
    // Loads bitmap `id`; the window takes its size. Unless a colour part is -1, the window is
    // cut to the pixels that differ from that colour.
    bool SetBackgroundBitmap(UINT id, int red = -1, int green = -1, int blue = -1);
    // Opacity = percent x 255 / 100, kept within 1..255.
    void SetTranslucency(int percent);
    bool SetTextFont(const wchar_t* face, int tenthsOfPoint, int style);
    void SetTextColour(COLORREF colour) noexcept { textColour_ = colour; }
    void SetTextFormat(UINT format) noexcept { textFormat_ = format; }
    void SetText(const std::wstring& text) { text_ = text; }
    void SetPosition(int x, int y) noexcept { x_ = x, y_ = y; }

    void Show();
    void Hide();

    int Opacity() const noexcept { return opacity_; }
    const std::wstring& Text() const noexcept { return text_; }
    COLORREF TextColour() const noexcept { return textColour_; }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    HWND Owner() const noexcept { return owner_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnHidden();
    void SetIconBitmap(UINT id);

private:
    using AnimateFunction = BOOL(WINAPI*)(HWND, DWORD, DWORD);
    using LayeredFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

    void ComputePosition();
    void Paint(HDC dc);
    void ApplyOpacity();

    HWND owner_ = nullptr;
    UINT flags_ = 0;
    winkit::BitmapHandle background_;
    winkit::BitmapHandle icon_;
    winkit::FontHandle font_;
    std::wstring text_;
    RECT textRect_{};
    UINT textFormat_ = DT_CENTER | DT_VCENTER | DT_WORDBREAK;  // 21
    COLORREF textColour_ = RGB(0, 0, 0);
    int width_ = 0, height_ = 0, x_ = 0, y_ = 0;
    int opacity_ = 255;
    AnimateFunction animate_ = nullptr;
};

// A notice that hides itself after a timeout.
class CSplashMessage : public CTransparentWnd {
public:
    bool Create(HWND owner, const wchar_t* text, UINT timeoutMs, UINT flags);
    // Sets the colour and text (and icon bitmap, 0: none), hides, shows again and, unless the
    // timeout is 0, hides after `timeoutMs`.
    void ShowNotice(const std::wstring& text, COLORREF colour, UINT timeoutMs, UINT iconId = 0);
    UINT Timeout() const noexcept { return timeout_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnHidden() override {}

private:
    UINT timeout_ = 2000;
};

// The owner the process-wide notice is centred over (the main window sets itself).
void SetNoticeOwner(HWND owner);
// The process-wide notice, created on first use.
CSplashMessage& GetNoticeWindow();

}  // namespace glyphard

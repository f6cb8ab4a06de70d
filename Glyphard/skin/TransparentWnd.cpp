#include "Glyphard/skin/TransparentWnd.h"

#include <atomic>
#include <cwchar>

#include "Glyphard/skin/BitmapRegion.h"
#include "Glyphard/skin/InterfaceFont.h"
#include "Glyphard/res/resource.h"
#include "winkit/ProcAddress.h"
#include "winkit/Placement.h"

namespace glyphard {
namespace {

constexpr DWORD kAnimationMs = 300;
constexpr UINT_PTR kHideTimer = 1;
// Numbers the window classes: each Create registers its own, so the shadow, a class style, can
// differ from window to window.
std::atomic<unsigned> classCounter{0};
HWND noticeOwner = nullptr;

HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }

}  // namespace

CTransparentWnd::CTransparentWnd() {
    // Looked up at run time; when it is null, Show and Hide switch the window without a fade.
    animate_ = winkit::ProcAddress<AnimateFunction>(L"USER32.DLL", "AnimateWindow");
    LOGFONTW copy{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(copy), &copy);
    font_.reset(::CreateFontIndirectW(&copy));
}

bool CTransparentWnd::Create(HWND owner, const wchar_t* text, UINT flags) {
    owner_ = owner;
    flags_ = flags;
    if (text != nullptr) text_ = text;
    wchar_t name[64];
    std::swprintf(name, 64, L"GHTransparentWndClass%X", classCounter.fetch_add(1));

    winkit::WindowClassArgs args;
    args.name = name;
    args.style = CS_DBLCLKS | CS_SAVEBITS | ((flags & kDropShadow) ? CS_DROPSHADOW : 0);
    args.background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    if (!RegisterClass(Instance(), args)) {
        if (!(flags & kDropShadow)) return false;
        args.style &= ~CS_DROPSHADOW;  // some systems refuse the shadow: retry without it
        if (!RegisterClass(Instance(), args)) return false;
    }
    winkit::CreateArgs create;
    create.style = WS_POPUP;
    create.exStyle = WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW;
    create.parent = owner;
    create.title = text_.c_str();
    return winkit::Window::Create(Instance(), name, create);
}

bool CTransparentWnd::SetBackgroundBitmap(UINT id, int red, int green, int blue) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        ::LoadImageW(Instance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // A failed load leaves the previous picture, size and shape untouched.
    if (bitmap == nullptr) return false;
    background_.reset(bitmap);
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    width_ = info.bmWidth;
    height_ = info.bmHeight;
    textRect_ = RECT{0, 0, width_, height_};
    ComputePosition();
    // Before Create only the picture and size are stored. Show applies the size later, but the
    // shape is cut only here, so a shaped notice needs its window first.
    if (Handle() != nullptr) {
        ::SetWindowPos(Handle(), nullptr, x_, y_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
        if (red != -1 && green != -1 && blue != -1) {
            HRGN region = RegionFromBitmap(bitmap, RGB(red, green, blue));
            if (region != nullptr) ::SetWindowRgn(Handle(), region, TRUE);  // the window owns it now
        }
    }
    return true;
}

void CTransparentWnd::SetTranslucency(int percent) {
    // Integer arithmetic: 90 percent gives 22950 / 100 = 229. Zero percent is raised to 1, so the
    // window never becomes fully transparent.
    const int value = percent * 255 / 100;
    opacity_ = value < 1 ? 1 : (value > 255 ? 255 : value);
}

bool CTransparentWnd::SetTextFont(const wchar_t* face, int tenthsOfPoint, int style) {
    LOGFONTW font{};
    HDC screen = ::GetDC(nullptr);
    // 720 is 72 points per inch times ten. At 96 dpi, 100 tenths give 13, and the minus sign asks
    // for character height instead of cell height.
    font.lfHeight = -::MulDiv(tenthsOfPoint, ::GetDeviceCaps(screen, LOGPIXELSY), 720);
    ::ReleaseDC(nullptr, screen);
    font.lfWeight = (style & kBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (style & kItalic) ? TRUE : FALSE;
    font.lfUnderline = (style & kUnderline) ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so a long name is cut but
    // still terminated.
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    HFONT created = ::CreateFontIndirectW(&font);
    if (created == nullptr) return false;
    font_.reset(created);
    return true;
}

void CTransparentWnd::SetIconBitmap(UINT id) {
    icon_.reset(id == 0 ? nullptr
                        : static_cast<HBITMAP>(::LoadImageW(Instance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                                            LR_CREATEDIBSECTION)));
}

void CTransparentWnd::ComputePosition() {
    RECT area{};
    // The screen wins when both centring flags are set.
    if (flags_ & kCentreOnScreen) {
        area = winkit::WorkAreaOf(owner_);
    } else if ((flags_ & kCentreOnOwner) && owner_ != nullptr) {
        area = winkit::CentringArea(owner_);
    } else {
        return;  // the stored position
    }
    const POINT at = winkit::CentredIn(area, SIZE{width_, height_});
    x_ = at.x;
    y_ = at.y;
}

void CTransparentWnd::ApplyOpacity() {
    auto layered = winkit::ProcAddress<LayeredFunction>(L"USER32.DLL", "SetLayeredWindowAttributes");
    if (layered == nullptr) return;
    ::SetWindowLongW(Handle(), GWL_EXSTYLE, ::GetWindowLongW(Handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
    // The window must already have WS_EX_LAYERED, added just above, for this call to take effect.
    layered(Handle(), 0, static_cast<BYTE>(opacity_), LWA_ALPHA);
}

void CTransparentWnd::Show() {
    if (Handle() == nullptr) return;
    ComputePosition();
    ::SetWindowPos(Handle(), nullptr, x_, y_, width_, height_, SWP_NOACTIVATE | SWP_NOZORDER);
    if ((flags_ & kAnimateShow) && animate_ != nullptr) {
        animate_(Handle(), kAnimationMs, AW_BLEND);
    } else {
        ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    }
    ApplyOpacity();
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void CTransparentWnd::Hide() {
    if (Handle() == nullptr) return;
    // The fade-out runs only for a visible window, but OnHidden is called even if the window was
    // already hidden.
    if ((flags_ & kAnimateHide) && animate_ != nullptr && ::IsWindowVisible(Handle())) {
        animate_(Handle(), kAnimationMs, AW_BLEND | AW_HIDE);
    }
    ::ShowWindow(Handle(), SW_HIDE);
    OnHidden();
}

void CTransparentWnd::OnHidden() { Destroy(); }

void CTransparentWnd::Paint(HDC dc) {
    if (background_) {
        winkit::MemoryDc memory(::CreateCompatibleDC(dc));
        winkit::SelectGuard selected(memory.get(), background_.get());
        ::BitBlt(dc, 0, 0, width_, height_, memory.get(), 0, 0, SRCCOPY);
    }
    // A copy, so the shift made for an icon does not add up over repeated paints.
    RECT textRect = textRect_;
    if (icon_) {
        BITMAP info{};
        ::GetObjectW(icon_.get(), sizeof(info), &info);
        winkit::MemoryDc memory(::CreateCompatibleDC(dc));
        winkit::SelectGuard selected(memory.get(), icon_.get());
        ::BitBlt(dc, 7, (height_ - info.bmHeight) / 2, info.bmWidth, info.bmHeight, memory.get(), 0, 0, SRCCOPY);
        // Moving only the left edge by 14 shifts centred text right by 7.
        textRect.left += 14;
    }
    winkit::SelectGuard font(dc, font_.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, textColour_);
    ::DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &textRect, textFormat_);
}

LRESULT CTransparentWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        winkit::PaintDc paint(Handle());
        Paint(paint.get());
        return 0;
    }
    // AnimateWindow can request the window's picture through this message, so it draws the same
    // content into the given DC.
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    // Reports the background as erased, because Paint covers it with the bitmap; erasing first
    // would flicker.
    case WM_ERASEBKGND:
        return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        if (flags_ & kHideOnInput) {
            Hide();
            // Returns at once, since Hide may have destroyed the window.
            return 0;
        }
        break;
    default:
        break;
    }
    return winkit::Window::HandleMessage(message, wParam, lParam);
}

bool CSplashMessage::Create(HWND owner, const wchar_t* text, UINT timeoutMs, UINT flags) {
    timeout_ = timeoutMs;
    return CTransparentWnd::Create(owner, text, flags);
}

void CSplashMessage::ShowNotice(const std::wstring& text, COLORREF colour, UINT timeoutMs, UINT iconId) {
    SetTextColour(colour);
    SetText(text);
    SetIconBitmap(iconId);
    timeout_ = timeoutMs;
    // Stops the previous notice's countdown from carrying over to the new one.
    if (Handle() != nullptr) ::KillTimer(Handle(), kHideTimer);
    Hide();
    Show();
    // Started after Show returns, so the fade-in does not use up the timeout.
    if (timeout_ != 0 && Handle() != nullptr) ::SetTimer(Handle(), kHideTimer, timeout_, nullptr);
}

LRESULT CSplashMessage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kHideTimer) {
        ::KillTimer(Handle(), kHideTimer);
        Hide();
        return 0;
    }
    return CTransparentWnd::HandleMessage(message, wParam, lParam);
}

// Read only when GetNoticeWindow first builds the notice; a later call does not move an existing
// notice to another owner.
void SetNoticeOwner(HWND owner) { noticeOwner = owner; }

CSplashMessage& GetNoticeWindow() {
    static CSplashMessage* notice = [] {
        skin::LoadInterfaceTypeface();
        auto* created = new CSplashMessage();  // lives until the process ends
        HWND owner = noticeOwner != nullptr ? noticeOwner : ::GetActiveWindow();
        // Create precedes the bitmap because cutting the white pixels out of the shape needs a
        // window.
        created->Create(owner, nullptr, 500,
                        CTransparentWnd::kAnimateShow | CTransparentWnd::kAnimateHide | CTransparentWnd::kCentreOnOwner);
        created->SetBackgroundBitmap(IDB_NOTICE, 255, 255, 255);
        created->SetTranslucency(90);
        created->SetTextFont(skin::kInterfaceFace, 100, CTransparentWnd::kBold);
        created->SetTextColour(RGB(255, 255, 255));
        // DT_VCENTER takes effect only together with DT_SINGLELINE.
        created->SetTextFormat(DT_SINGLELINE | DT_CENTER | DT_VCENTER);  // 37
        return created;
    }();
    return *notice;
}

}  // namespace glyphard

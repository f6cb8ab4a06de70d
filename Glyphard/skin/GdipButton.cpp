#include "Glyphard/skin/GdipButton.h"

#include <commctrl.h>

#include "Glyphard/skin/InterfaceFont.h"
#include "Glyphard/skin/MemDC.h"

namespace glyphard {
namespace {

// Brightens by 5 % and lifts by 0.05: the generated hover picture.
const Gdiplus::ColorMatrix kBrighten = {{{1.05f, 0, 0, 0, 0},
                                         {0, 1.05f, 0, 0, 0},
                                         {0, 0, 1.05f, 0, 0},
                                         {0, 0, 0, 1, 0},
                                         {0.05f, 0.05f, 0.05f, 0, 1}}};
// Luminance grey: the disabled picture.
const Gdiplus::ColorMatrix kGreyscale = {{{0.3f, 0.3f, 0.3f, 0, 0},
                                          {0.59f, 0.59f, 0.59f, 0, 0},
                                          {0.11f, 0.11f, 0.11f, 0, 0},
                                          {0, 0, 0, 1, 0},
                                          {0, 0, 0, 0, 1}}};

}  // namespace

// Registering the same string gives the same number to whoever asks, so a skinned parent can
// recognise the request.
UINT CGdipButton::BackgroundRequestMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"Glyphard.Skin.PaintBackground");
    return message;
}

CGdipButton::~CGdipButton() { ReleaseImages(); }

// Only the standard picture decides the result. Without a hover picture one is generated later,
// and when the alternate fails to load the button stays with one set. GDI+ must be running before
// the first bitmap is decoded.
bool CGdipButton::LoadImages(UINT standardId, UINT hoverId, UINT alternateId, HMODULE module) {
    skin::ProcessGdiPlus();
    const bool loaded = standard_.LoadFromResource(standardId, L"PNG", module);
    if (hoverId != 0) hover_.LoadFromResource(hoverId, L"PNG", module);
    if (alternateId != 0 && alternate_.LoadFromResource(alternateId, L"PNG", module)) {
        hasAlternate_ = true;
        toggle_ = true;
    }
    return loaded;
}

void CGdipButton::SetImage(int type) {
    currentType_ = type;
    disabled_ = type == kDisabled;
    // Disabling leaves the chosen set as it was; kAlternate without an alternate picture falls
    // back to the standard set.
    if (type != kDisabled) alternateSelected_ = type == kAlternate && hasAlternate_;
    if (Window() != nullptr) ::InvalidateRect(Window(), nullptr, FALSE);
}

void CGdipButton::EnableToggle(bool on) {
    if (!hasAlternate_) return;
    toggle_ = on;
    // Switching on also selects the alternate set at once, and switching off returns to the
    // standard one; LoadImages turns toggling on without selecting it.
    alternateSelected_ = on;
    if (Window() != nullptr) ::InvalidateRect(Window(), nullptr, FALSE);
}

RECT CGdipButton::SetPosition(int x, int y, bool leftAnchored) {
    const int width = standard_.Width();
    const int height = standard_.Height();
    // Without leftAnchored, x is the right edge: x = 300 with a picture 80 wide gives left = 220.
    // Before LoadImages the size is zero.
    const int left = leftAnchored ? x : x - width;
    if (Window() != nullptr) {
        ::SetWindowPos(Window(), nullptr, left, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return RECT{left, y, left + width, y + height};
}

void CGdipButton::SetToolTipText(const std::wstring& text, bool activate) {
    if (text.empty() || Window() == nullptr) return;
    if (tooltip_ == nullptr) {
        tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window(), nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
        if (tooltip_ == nullptr) return;
        ::SendMessageW(tooltip_, TTM_ACTIVATE, TRUE, 0);
    }
    // The tool structure points into this member, so the text outlives the call. HandleMessage
    // passes the member itself, and assigning a string to itself changes nothing.
    tooltipText_ = text;
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = Window();
    tool.uId = 1;
    tool.lpszText = tooltipText_.data();
    ::GetClientRect(Window(), &tool.rect);
    // The tool is added once; later calls only update its text and activation.
    if (::SendMessageW(tooltip_, TTM_GETTOOLCOUNT, 0, 0) == 0) {
        ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    ::SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 500);
    ::SendMessageW(tooltip_, TTM_ACTIVATE, activate ? TRUE : FALSE, 0);
}

void CGdipButton::ReleaseImages() {
    for (int i = 0; i < kPictureCount; ++i) {
        // A bitmap cannot be deleted while a device context has it selected, so the previous one
        // is put back first.
        if (pictureDc_[i]) ::SelectObject(pictureDc_[i].get(), picturePrevious_[i]);
        pictureDc_[i].reset();
        pictureBitmap_[i].reset();
        picturePrevious_[i] = nullptr;
    }
    if (backgroundDc_) ::SelectObject(backgroundDc_.get(), backgroundPrevious_);
    backgroundDc_.reset();
    backgroundBitmap_.reset();
    backgroundPrevious_ = nullptr;
    standard_.Release();
    hover_.Release();
    alternate_.Release();
    if (tooltip_ != nullptr) ::DestroyWindow(tooltip_);
    tooltip_ = nullptr;
    tooltipText_.clear();
    prepared_ = hasAlternate_ = toggle_ = alternateSelected_ = disabled_ = hovering_ = tracking_ = false;
    currentType_ = kStandard;
    current_ = kPictureCount;
}

void CGdipButton::OnAttached() {
    // The button type is a number in the low style bits, not a set of flags, so the old type is
    // cleared before BS_OWNERDRAW goes in.
    LONG style = ::GetWindowLongW(Window(), GWL_STYLE);
    ::SetWindowLongW(Window(), GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
    ::SetWindowPos(Window(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CGdipButton::TakeBackgroundSnapshot(HDC reference, int width, int height) {
    backgroundDc_.reset(::CreateCompatibleDC(reference));
    // Made from the window's context: a new memory context holds a monochrome bitmap, and a bitmap
    // compatible with it would have no colours.
    backgroundBitmap_.reset(::CreateCompatibleBitmap(reference, width, height));
    backgroundPrevious_ = ::SelectObject(backgroundDc_.get(), backgroundBitmap_.get());

    HWND parent = ::GetParent(Window());
    RECT place = winkit::RectInParent(Window());
    // For a button at 40, 10 this offset tells a skinned parent which part to paint. For another
    // parent the viewport origin moves to -40, -10, so that its pixel 40, 10 lands on the
    // snapshot's 0, 0.
    POINT offset{place.left, place.top};
    // A skinned parent paints its own background (its real surface is nearly transparent).
    if (parent != nullptr &&
        ::SendMessageW(parent, BackgroundRequestMessage(), reinterpret_cast<WPARAM>(backgroundDc_.get()),
                       reinterpret_cast<LPARAM>(&offset)) == TRUE) {
        return;
    }
    // Any other parent erases that part of itself into the snapshot: reading its pixels off the
    // screen would give whatever is there before the parent has painted.
    POINT origin{};
    ::SetViewportOrgEx(backgroundDc_.get(), -place.left, -place.top, &origin);
    ::SendMessageW(parent, WM_PRINT, reinterpret_cast<WPARAM>(backgroundDc_.get()), PRF_ERASEBKGND | PRF_CLIENT);
    ::SetViewportOrgEx(backgroundDc_.get(), origin.x, origin.y, nullptr);
}

// Lays the image over a copy of the background, so transparent parts show the parent, then stores
// the result under `which`. Without an image only the background is stored.
void CGdipButton::MakePicture(Picture which, HDC reference, int width, int height, Gdiplus::Bitmap* image, int dx,
                              int dy, const Gdiplus::ColorMatrix* matrix) {
    RECT area{0, 0, width, height};
    {
        CMyMemDC memory(reference, &area);
        ::BitBlt(memory.Get(), 0, 0, width, height, backgroundDc_.get(), 0, 0, SRCCOPY);
        if (image != nullptr) {
            // This object ends with the block, so its drawing is finished before GDI copies the
            // result below.
            Gdiplus::Graphics graphics(memory.Get());
            // Hover and alternate pictures are drawn at the standard picture's size, whatever
            // their own.
            const INT w = static_cast<INT>(standard_.Width());
            const INT h = static_cast<INT>(standard_.Height());
            if (matrix != nullptr) {
                Gdiplus::ImageAttributes attributes;
                attributes.SetColorMatrix(matrix);
                graphics.DrawImage(image, Gdiplus::Rect(dx, dy, w, h), 0, 0, static_cast<INT>(image->GetWidth()),
                                   static_cast<INT>(image->GetHeight()), Gdiplus::UnitPixel, &attributes);
            } else {
                graphics.DrawImage(image, dx, dy, w, h);
            }
        }
        pictureDc_[which].reset(::CreateCompatibleDC(reference));
        pictureBitmap_[which].reset(::CreateCompatibleBitmap(reference, width, height));
        picturePrevious_[which] = ::SelectObject(pictureDc_[which].get(), pictureBitmap_[which].get());
        ::BitBlt(pictureDc_[which].get(), 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
        // `memory` copies itself onto `reference` here; a scratch context keeps the button's own
        // pixels untouched.
    }
}

// The background behind the button is taken once; each state picture is rendered the first time
// it is shown, so a button's first paint costs one picture, not all seven.
void CGdipButton::PrepareImages() {
    // Leaving early keeps prepared_ false, so the next paint tries again once a picture, a window
    // and a size exist.
    if (prepared_ || standard_.Empty() || Window() == nullptr) return;
    RECT client{};
    ::GetClientRect(Window(), &client);
    if (client.right <= 0 || client.bottom <= 0) return;
    winkit::WindowDc buttonDc(Window());
    if (!backgroundDc_) TakeBackgroundSnapshot(buttonDc.get(), client.right, client.bottom);
    if (current_ == kPictureCount) current_ = kPicStandard;
    prepared_ = true;
}

void CGdipButton::MakePicture(Picture which) {
    RECT client{};
    ::GetClientRect(Window(), &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0) return;
    winkit::WindowDc buttonDc(Window());
    winkit::MemoryDc scratch(::CreateCompatibleDC(buttonDc.get()));
    winkit::BitmapHandle scratchBitmap(::CreateCompatibleBitmap(buttonDc.get(), width, height));
    // Selecting a colour bitmap matters because further bitmaps are made compatible with this
    // context. The guard is declared last and so ends first, before the bitmap is deleted.
    winkit::SelectGuard selected(scratch.get(), scratchBitmap.get());
    HDC reference = scratch.get();

    Gdiplus::Bitmap* image = standard_.Get();
    Gdiplus::Bitmap* alternate = alternate_.Get();
    switch (which) {
    case kPicStandard:
        MakePicture(which, reference, width, height, image, 0, 0, nullptr);
        break;
    case kPicStandardPressed:
        MakePicture(which, reference, width, height, image, 1, 1, nullptr);
        break;
    case kPicStandardHover:
        if (!hover_.Empty()) {
            MakePicture(which, reference, width, height, hover_.Get(), 0, 0, nullptr);
        } else {
            // A colour channel of 0.6 becomes 0.6 * 1.05 + 0.05 = 0.68.
            MakePicture(which, reference, width, height, image, 0, 0, &kBrighten);
        }
        break;
    case kPicGrey:
        MakePicture(which, reference, width, height, image, 0, 0, &kGreyscale);
        break;
    case kPicAlternate:
        MakePicture(which, reference, width, height, alternate, 0, 0, nullptr);
        break;
    case kPicAlternatePressed:
        MakePicture(which, reference, width, height, alternate, 1, 1, nullptr);
        break;
    case kPicAlternateHover:
        MakePicture(which, reference, width, height, alternate, 0, 0, &kBrighten);
        break;
    case kPictureCount:
        break;
    }
}

void CGdipButton::Show(HDC dc, Picture which) {
    // Made on first use and kept. It can still be missing after that when the client area is
    // empty, so it is tested again.
    if (!pictureDc_[which]) MakePicture(which);
    if (!pictureDc_[which]) return;
    current_ = which;
    RECT client{};
    ::GetClientRect(Window(), &client);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, pictureDc_[which].get(), 0, 0, SRCCOPY);
}

void CGdipButton::DrawItem(const DRAWITEMSTRUCT& item) {
    PrepareImages();
    if (!prepared_) return;
    // Disabled wins over pressed, and pressed over hover. Either SetImage or the window's own
    // disabled state greys the button.
    if (disabled_ || (item.itemState & ODS_DISABLED)) {
        Show(item.hDC, kPicGrey);
        return;
    }
    const bool alternate = alternateSelected_ && hasAlternate_;
    if (item.itemState & ODS_SELECTED) {
        Show(item.hDC, alternate ? kPicAlternatePressed : kPicStandardPressed);
    } else if (hovering_) {
        Show(item.hDC, alternate ? kPicAlternateHover : kPicStandardHover);
    } else {
        Show(item.hDC, alternate ? kPicAlternate : kPicStandard);
    }
}

void CGdipButton::TrackMouse() {
    // One request covers a stay of the mouse: leave and hover notices are one-shot, and tracking_
    // holds back new requests until WM_MOUSELEAVE or a button release. A hover time of 1 ms brings
    // the highlight almost at once. If the request fails, the next move tries again.
    if (tracking_) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = Window();
    track.dwHoverTime = 1;
    tracking_ = ::TrackMouseEvent(&track) != FALSE;
}

LRESULT CGdipButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The tool was added without TTF_SUBCLASS, so the tooltip learns of the mouse only through
    // these relayed messages.
    if (tooltip_ != nullptr && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        MSG relay{Window(), message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
        ::SendMessageW(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
    }
    switch (message) {
    case WM_LBUTTONDBLCLK:
        // A double click is two presses, not a double click.
        return CallDefault(WM_LBUTTONDOWN, wParam, lParam);
    case WM_ERASEBKGND:
        return TRUE;
    case WM_MOUSEMOVE:
        TrackMouse();
        break;
    case WM_MOUSEHOVER:
        hovering_ = true;
        ::InvalidateRect(Window(), nullptr, FALSE);
        if (!tooltipText_.empty()) SetToolTipText(tooltipText_, true);
        if (tooltip_ != nullptr) ::SendMessageW(tooltip_, TTM_POPUP, 0, 0);
        return 0;
    case WM_MOUSELEAVE:
        tracking_ = false;
        hovering_ = false;
        ::InvalidateRect(Window(), nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP:
        // The next move requests tracking again, and the hover look returns with it.
        tracking_ = false;
        hovering_ = false;
        break;
    case WM_NCDESTROY:
        if (tooltip_ != nullptr) ::DestroyWindow(tooltip_);
        // Cleared so that ReleaseImages does not destroy it a second time.
        tooltip_ = nullptr;
        break;
    default:
        break;
    }
    return CallDefault(message, wParam, lParam);
}

// Handles notifications that the parent passes back. True means `result` is the answer; false
// leaves the message to the parent.
bool CGdipButton::HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_CTLCOLORBTN:
        PrepareImages();
        result = 0;  // no brush: the button paints everything itself
        return true;
    case WM_DRAWITEM:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    case WM_COMMAND:
        // A completed click flips the set; the parent still gets the click.
        if (HIWORD(wParam) == BN_CLICKED && toggle_ && hasAlternate_) {
            alternateSelected_ = !alternateSelected_;
            ::InvalidateRect(Window(), nullptr, FALSE);
        }
        return false;
    default:
        return false;
    }
}

}  // namespace glyphard

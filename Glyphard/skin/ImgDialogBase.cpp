#include "Glyphard/skin/ImgDialogBase.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/skin/InterfaceFont.h"
#include "Glyphard/skin/SkinHookMap.h"
#include "winkit/Gdi.h"
#include "winkit/Placement.h"

namespace glyphard {
namespace {

constexpr BYTE kDialogAlpha = 5;     // practically invisible, still hit by the mouse
// Alpha runs 30, 60 and so on to 240, then 255: nine steps of 20 ms, so a fade takes about 180 ms.
constexpr int kFadeStep = 30;
constexpr DWORD kFadeIntervalMs = 20;
constexpr int kCaretHeight = 13;

// Gives each object its own window class name, so unregistering one dialog's class leaves the
// others' alone.
std::atomic<int> companionCounter{0};

// The buffer starts as zeros, so a failed call leaves an empty name that does not match. A name
// longer than 15 characters is cut off, but still cannot equal "Edit".
bool IsEditWindow(HWND window) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return _wcsicmp(name, L"Edit") == 0;
}

}  // namespace

CImgDialogBase::CImgDialogBase(UINT templateId, UINT backgroundId, const wchar_t* resourceType, HMODULE module,
                               HWND parent)
    : templateId_(templateId), backgroundId_(backgroundId), resourceType_(resourceType), module_(module),
      parent_(parent) {
    // GDI+ has to run before LoadBackground decodes a picture. The token belongs to the whole
    // process, so the destructor does not shut GDI+ down.
    gdiplusToken_ = skin::ProcessGdiPlus();
    wchar_t name[32];
    std::swprintf(name, 32, L"__FakeWnd_%d__", companionCounter.fetch_add(1));
    className_ = name;
}

CImgDialogBase::~CImgDialogBase() {
    // A window still open is closed here, while this object can still answer its messages; its
    // hooks go first, so nothing composes a half-destroyed dialog.
    if (Window() != nullptr) {
        skin_hooks::UnhookTree(Window());
        ::DestroyWindow(Window());
    }
    // Needed even without a window: destroying a std::thread that is still joinable ends the
    // program.
    StopFadeIn();
    DestroyCompanion();
}

// The background is decoded when the dialog is first needed, not when it is constructed: the main
// window constructs its dialogs before it shows, and the first PNG decode of a process costs
// the codec's start.
void CImgDialogBase::LoadBackground() const {
    if (backgroundLoaded_) return;
    // Set before the attempt, so a picture that fails to load is not looked up again on each size
    // query.
    backgroundLoaded_ = true;
    if (background_.normal.LoadFromResource(backgroundId_, resourceType_, module_)) {
        background_.rect = RECT{0, 0, background_.normal.Width(), background_.normal.Height()};
    }
    width_ = background_.normal.Width();
    height_ = background_.normal.Height();
}

INT_PTR CImgDialogBase::DoModal() {
    // Must come before the window is created, because OnInitDialog sizes the dialog from the
    // stored width and height.
    LoadBackground();
    HINSTANCE instance = module_ != nullptr ? module_ : ::GetModuleHandleW(nullptr);
    return RunModal(instance, static_cast<int>(templateId_), parent_);
}

bool CImgDialogBase::Create() {
    LoadBackground();
    HINSTANCE instance = module_ != nullptr ? module_ : ::GetModuleHandleW(nullptr);
    return CreateModeless(instance, static_cast<int>(templateId_), parent_);
}

void CImgDialogBase::DrawForeground(Gdiplus::Graphics&) {}

void CImgDialogBase::DrawBackground(Gdiplus::Graphics& graphics) {
    if (background_.normal.Empty()) return;
    // Stretches the picture when WM_SIZE has stored a size other than the picture's own.
    graphics.DrawImage(background_.normal.Get(), 0, 0, width_, height_);
}

// The order matters. The dialog is sized while companion_ is still null, so the WM_SIZE this
// causes does not overwrite the stored size, and the companion then copies the final rectangle.
// Hooks come last, when the controls from the template already exist.
BOOL CImgDialogBase::OnInitDialog() {
    ::SetWindowPos(Window(), nullptr, 0, 0, width_, height_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateCompanion();
    ::SetWindowLongW(Window(), GWL_EXSTYLE, ::GetWindowLongW(Window(), GWL_EXSTYLE) | WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(Window(), 0, kDialogAlpha, LWA_ALPHA);
    skin_hooks::SubclassTree(Window(), this);
    return TRUE;
}

void CImgDialogBase::CreateCompanion() {
    // Removes a window and class left from an earlier showing, since the class name stays the same
    // for the object's life.
    DestroyCompanion();
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &::DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className_.c_str();
    ::RegisterClassExW(&windowClass);

    RECT r{};
    ::GetWindowRect(Window(), &r);
    // Owned by the dialog, so it stays above it in the window order. It is visible at once, but a
    // layered window shows nothing until UpdateLayeredWindow first gives it pixels.
    companion_ = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW,
                                   className_.c_str(), L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, Window(), nullptr, instance, nullptr);
}

// Closing, WM_DESTROY and the destructor can each call this, so a second call does nothing. The
// window goes before its class, because a class cannot be unregistered while a window of it
// exists.
void CImgDialogBase::DestroyCompanion() {
    if (companion_ == nullptr) return;
    ::DestroyWindow(companion_);
    companion_ = nullptr;
    ::UnregisterClassW(className_.c_str(), ::GetModuleHandleW(nullptr));
}

void CImgDialogBase::CloseDialog(INT_PTR result) {
    // With companion_ null, RenderLayered returns at once, so messages that arrive during closing
    // compose nothing.
    DestroyCompanion();
    if (IsModeless()) {
        DestroyModeless();
    } else {
        EndModal(result);
    }
}

// Every showing fades in from nothing: a dialog object shown again after a close during its fade
// must not keep the alpha at which that fade stopped.
void CImgDialogBase::StartFadeIn() {
    StopFadeIn();
    // A fresh state is needed because cancelled is never reset. The thread holds the state and the
    // window handle by value and does not touch this object.
    fade_ = std::make_shared<FadeState>();
    HWND window = Window();
    fadeThread_ = std::thread([state = fade_, window] {
        while (state->alpha.load() < 255) {
            ::Sleep(kFadeIntervalMs);
            if (state->cancelled.load()) return;
            // The clamp turns 240 + 30 = 270 into 255, which ends the loop and still fits the BYTE
            // used by the blend.
            state->alpha = std::min(state->alpha.load() + kFadeStep, 255);
            // Composed on the window's own thread; this thread never waits for it.
            ::SendNotifyMessageW(window, WM_PAINT, 0, 0);
        }
    });
}

// The thread looks at the flag after each sleep, so the join takes about one interval at most.
// Without a running thread this only sets the flag.
void CImgDialogBase::StopFadeIn() {
    fade_->cancelled = true;
    if (fadeThread_.joinable()) fadeThread_.join();
}

void CImgDialogBase::RenderLayered() {
    // Printing the controls runs their window procedures, which may ask for another composition;
    // the flag turns such a nested call away.
    if (rendering_ || companion_ == nullptr || width_ <= 0 || height_ <= 0) return;
    rendering_ = true;
    RECT place{};
    ::GetWindowRect(companion_, &place);
    // The companion's present place is passed back to UpdateLayeredWindow, so composing does not
    // move it.
    POINT position{place.left, place.top};
    SIZE size{width_, height_};

    winkit::WindowDc companionDc(companion_);
    winkit::MemoryDc memory(::CreateCompatibleDC(companionDc.get()));
    BYTE* bits = nullptr;
    winkit::BitmapHandle section = winkit::CreateTopDownSection(companionDc.get(), width_, height_, &bits);
    if (memory && section && bits != nullptr) {
        winkit::SelectGuard selected(memory.get(), section.get());
        const int stride = width_ * 4;
        {
            // Wraps the section's own bytes without copying them. The block ends the GDI+ objects
            // before DrawControls reads and writes the same memory directly.
            Gdiplus::Bitmap canvas(width_, height_, stride, PixelFormat32bppPARGB, bits);
            Gdiplus::Graphics graphics(&canvas);
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
            DrawBackground(graphics);
        }
        DrawControls(memory.get(), bits, stride);
        {
            // A second canvas over the same bytes, so that the foreground and the caret land on
            // top of the controls.
            Gdiplus::Bitmap canvas(width_, height_, stride, PixelFormat32bppPARGB, bits);
            Gdiplus::Graphics graphics(&canvas);
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
            graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            DrawForeground(graphics);
            DrawCaret(graphics);
        }
        POINT source{0, 0};
        // The fade alpha multiplies each pixel's own alpha: a pixel at 128 during fade step 120
        // shows at about 128 * 120 / 255 = 60. AC_SRC_ALPHA expects premultiplied colours, which
        // the PARGB canvas supplies.
        BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(fade_->alpha.load()), AC_SRC_ALPHA};
        ::UpdateLayeredWindow(companion_, companionDc.get(), &position, &size, memory.get(), &source, 0, &blend,
                              ULW_ALPHA);
    }
    rendering_ = false;
}

// The controls live on the nearly invisible dialog, so each visible one is printed into the
// composition: over the pixels already there, and made opaque wherever it drew.
void CImgDialogBase::DrawControls(HDC composition, BYTE* bits, int stride) {
    HWND child = ::GetWindow(Window(), GW_CHILD);
    if (child == nullptr) return;
    // Starts at the bottom of the window order and walks up, so where controls overlap the upper
    // one is drawn last.
    for (child = ::GetWindow(child, GW_HWNDLAST); child != nullptr; child = ::GetWindow(child, GW_HWNDPREV)) {
        if (!::IsWindowVisible(child)) continue;
        RECT r = winkit::RectInParent(child);
        // Clips the control to the composition. A control from x = -10 to 40 gives left = 0, w =
        // 40 and dx = 10, so its first ten columns are skipped.
        const int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
        const int right = std::min<int>(r.right, width_), bottom = std::min<int>(r.bottom, height_);
        const int w = right - left, h = bottom - top;
        if (w <= 0 || h <= 0) continue;

        winkit::MemoryDc dc(::CreateCompatibleDC(composition));
        BYTE* pixels = nullptr;
        // As large as the whole control, not just its clipped part, because WM_PRINT draws from
        // the control's own corner.
        winkit::BitmapHandle section = winkit::CreateTopDownSection(composition, r.right - r.left, r.bottom - r.top, &pixels);
        if (!dc || !section || pixels == nullptr) continue;
        const int childStride = (r.right - r.left) * 4;
        const int dx = left - r.left, dy = top - r.top;
        // Starts from the pixels composed so far, so whatever the control leaves unpainted keeps
        // showing them.
        for (int y = 0; y < h; ++y) {
            std::memcpy(pixels + (y + dy) * childStride + dx * 4, bits + (top + y) * stride + left * 4, w * 4);
        }
        // Kept for comparison after printing, the only way here to tell which pixels the control
        // changed.
        std::vector<BYTE> before(pixels, pixels + childStride * (r.bottom - r.top));
        {
            // GDI may batch its drawing, so it is flushed before the loop below reads the
            // section's bytes.
            winkit::SelectGuard selected(dc.get(), section.get());
            ::SendMessageW(child, WM_PRINT, reinterpret_cast<WPARAM>(dc.get()),
                           PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN);
            ::GdiFlush();
        }
        for (int y = 0; y < h; ++y) {
            BYTE* row = pixels + (y + dy) * childStride + dx * 4;
            const BYTE* old = before.data() + (y + dy) * childStride + dx * 4;
            for (int x = 0; x < w * 4; x += 4) {
                // GDI drawing commonly leaves the alpha byte at 0, which would make the control
                // see-through. Bytes 10, 20, 30, 255 overwritten by 200, 0, 0, 0 become 200, 0, 0,
                // 255; a pixel whose four bytes are unchanged keeps its old alpha.
                if (std::memcmp(row + x, old + x, 4) != 0) row[x + 3] = 0xFF;  // GDI wrote it
            }
            std::memcpy(bits + (top + y) * stride + left * 4, row, w * 4);
        }
    }
}

// The system caret blinks on the nearly invisible dialog, so a copy is drawn here. A caret at (4,
// 3) in an edit whose client area starts at (50, 100) becomes a line from (54, 103) to (54, 116).
void CImgDialogBase::DrawCaret(Gdiplus::Graphics& graphics) {
    HWND focus = ::GetFocus();
    if (focus == nullptr || !IsEditWindow(focus) || !::IsChild(Window(), focus)) return;
    POINT caret{};
    if (!::GetCaretPos(&caret)) return;
    ::MapWindowPoints(focus, Window(), &caret, 1);
    Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 0), 1.0f);
    graphics.DrawLine(&pen, static_cast<INT>(caret.x), static_cast<INT>(caret.y), static_cast<INT>(caret.x),
                      static_cast<INT>(caret.y + kCaretHeight));
}

// Shifts the whole background so the child's part lands at the DC's origin: for a child at (40,
// 25) the picture is drawn at (-40, -25). Transparent parts come out white. FALSE tells the asking
// control that nothing was painted.
BOOL CImgDialogBase::PaintBackgroundFor(HDC dc, POINT offset) {
    if (width_ <= 0 || height_ <= 0) return FALSE;
    Gdiplus::Bitmap canvas(width_, height_, PixelFormat32bppPARGB);
    {
        Gdiplus::Graphics graphics(&canvas);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        DrawBackground(graphics);
    }
    Gdiplus::Graphics target(dc);
    target.Clear(Gdiplus::Color(255, 255, 255, 255));
    target.DrawImage(&canvas, -offset.x, -offset.y, width_, height_);
    return TRUE;
}

INT_PTR CImgDialogBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_LBUTTONDOWN:
        if (draggable_) winkit::DragByFace(Window(), lParam);
        return TRUE;
    case WM_SHOWWINDOW:
        // SW_SHOWNA keeps the activation with the dialog, which has to receive the keyboard.
        if (companion_ != nullptr) ::ShowWindow(companion_, wParam ? SW_SHOWNA : SW_HIDE);
        if (wParam) StartFadeIn();
        return FALSE;
    case WM_MOVE:
        if (companion_ != nullptr) {
            RECT r{};
            ::GetWindowRect(Window(), &r);
            ::SetWindowPos(companion_, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            // Comes after the companion has moved, because RenderLayered reads the position from
            // the companion.
            RenderLayered();
        }
        return FALSE;
    case WM_SIZE:
        if (companion_ != nullptr) {
            RECT r{};
            ::GetWindowRect(Window(), &r);
            width_ = r.right - r.left;
            height_ = r.bottom - r.top;
            ::SetWindowPos(companion_, nullptr, 0, 0, width_, height_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            RenderLayered();
        }
        return FALSE;
    case WM_ACTIVATE:
        ::InvalidateRect(Window(), nullptr, FALSE);
        return FALSE;
    case WM_ERASEBKGND:
        return DialogResult(Window(), message, TRUE);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
        // Labels and boxes stand on the skin, never on a grey dialog face.
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        // For the colour messages a dialog procedure returns the brush itself, so DialogResult is
        // not used here.
        return reinterpret_cast<INT_PTR>(::GetStockObject(NULL_BRUSH));
    case WM_CLOSE:
        CloseDialog(IDCANCEL);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            CloseDialog(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    // Also reached when the window is destroyed without CloseDialog, for example together with its
    // owner. The steps are harmless if already done.
    case WM_DESTROY:
        skin_hooks::UnhookTree(Window());
        StopFadeIn();
        DestroyCompanion();
        return FALSE;
    default:
        // The message number is obtained at run time, so it cannot be a case label.
        if (message == CGdipButton::BackgroundRequestMessage()) {
            return DialogResult(Window(), message,
                                PaintBackgroundFor(reinterpret_cast<HDC>(wParam), *reinterpret_cast<POINT*>(lParam)));
        }
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace glyphard

#include "Glyphard/signin/SignInVeil.h"

#include "Glyphard/skin/GdiPlusBitmap.h"
#include "Glyphard/skin/InterfaceFont.h"
#include "Glyphard/res/resource.h"
#include "winkit/Gdi.h"

namespace glyphard {
namespace {

constexpr wchar_t kClassName[] = L"GlyphardSignInVeil";

// Puts the picture's pixels (premultiplied alpha) on the window.
void Compose(HWND window, Gdiplus::Bitmap& picture, POINT origin) {
    const int width = static_cast<int>(picture.GetWidth());
    const int height = static_cast<int>(picture.GetHeight());
    winkit::WindowDc screen(nullptr);
    BYTE* bits = nullptr;
    winkit::BitmapHandle section = winkit::CreateTopDownSection(screen.get(), width, height, &bits);
    winkit::MemoryDc memory(::CreateCompatibleDC(screen.get()));
    if (!section || !memory || bits == nullptr) return;
    {
        Gdiplus::Bitmap canvas(width, height, width * 4, PixelFormat32bppPARGB, bits);
        Gdiplus::Graphics graphics(&canvas);
        graphics.DrawImage(&picture, 0, 0, width, height);
    }
    winkit::SelectGuard selected(memory.get(), section.get());
    SIZE size{width, height};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(window, screen.get(), &origin, &size, memory.get(), &source, 0, &blend, ULW_ALPHA);
}

}  // namespace

void SignInVeil::Show(HWND owner) {
    if (Shown() || owner == nullptr || !::IsWindowVisible(owner) || ::IsIconic(owner)) return;
    skin::ProcessGdiPlus();
    CGdiPlusBitmapResource picture;
    if (!picture.LoadFromResource(IDP_SIGNIN_VEIL)) return;

    POINT origin{0, 0};
    ::ClientToScreen(owner, &origin);
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    winkit::WindowClassArgs windowClass;
    windowClass.name = kClassName;
    RegisterClass(instance, windowClass);
    winkit::CreateArgs args;
    args.style = WS_POPUP;
    args.exStyle = WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    args.bounds = RECT{origin.x, origin.y, origin.x + picture.Width(), origin.y + picture.Height()};
    args.parent = owner;
    if (!Create(instance, kClassName, args)) return;
    Compose(Handle(), *picture.Get(), origin);
    ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void SignInVeil::Hide() { Destroy(); }

}  // namespace glyphard

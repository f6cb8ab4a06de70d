/*
 * GDI helpers for the package dialogs: they create the interface font, load and measure bitmaps,
 * and draw pictures and one-line labels. Drawing leaves the caller's device context with the font,
 * colour and background mode it had.
 */
#include "Glyphard/packages/DialogFace.h"

#include "Glyphard/skin/InterfaceFont.h"

namespace glyphard::packages {

winkit::FontHandle InterfaceGdiFont(int pixels, bool bold) {
    // Must come before CreateFontW, which silently substitutes another face when the named one is
    // not available. The negative height below asks for character height in pixels, without
    // internal leading.
    skin::LoadInterfaceTypeface();
    return winkit::FontHandle(::CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                            HANGEUL_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                            VARIABLE_PITCH | FF_MODERN, skin::kInterfaceFace));
}

// The caller owns the bitmap and must delete it; null when loading fails.
HBITMAP LoadFaceBitmap(UINT id) {
    return static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) == 0) return {};
    return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, SIZE clip) {
    if (bitmap == nullptr) return;
    SIZE size = BitmapSize(bitmap);
    // Clipping needs both sides positive: a 200 x 100 bitmap with clip 150 x 300 draws 150 x 100,
    // and with clip 150 x 0 draws whole.
    if (clip.cx > 0 && clip.cy > 0) {
        size.cx = size.cx < clip.cx ? size.cx : clip.cx;
        size.cy = size.cy < clip.cy ? size.cy : clip.cy;
    }
    // Declared before the guard, so the bitmap is deselected before the memory context is
    // destroyed.
    winkit::MemoryDc source(::CreateCompatibleDC(dc));
    winkit::SelectGuard select(source.get(), bitmap);
    ::BitBlt(dc, x, y, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
}

void DrawLabel(HDC dc, const std::wstring& text, RECT box, HFONT font, COLORREF colour, UINT format) {
    winkit::SelectGuard select(dc, font);
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF previous = ::SetTextColor(dc, colour);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetTextColor(dc, previous);
    ::SetBkMode(dc, mode);
}

}  // namespace glyphard::packages

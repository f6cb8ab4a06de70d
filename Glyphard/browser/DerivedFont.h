#pragma once
// Fonts made from another font's description with a few attributes replaced: the tree and list
// draw their items in the interface face or in a row's own face, the preview shows a face at a
// size.

#include <windows.h>

#include <string_view>

#include "winkit/Gdi.h"

namespace glyphard {

struct FontChange {
    std::wstring_view face;     // cut to 31 characters; empty: keep
    int height = 0;             // 0: keep
    BYTE quality = CLEARTYPE_QUALITY;
    int charSet = -1;           // -1: keep
};

// `base` null: the system's default GUI font.
winkit::FontHandle DeriveFont(HFONT base, const FontChange& change);

// The font a control keeps: WM_SETFONT's font unless the control was given one of its own (the
// main window hands its interface font to every descendant, also after the page's controls
// have theirs).
inline WPARAM KeptFont(WPARAM offered, HFONT kept) {
    return kept != nullptr ? reinterpret_cast<WPARAM>(kept) : offered;
}

// The font a window was given with WM_SETFONT (null: the system font).
inline HFONT FontOf(HWND window) { return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)); }

}  // namespace glyphard

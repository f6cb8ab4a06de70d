#include "Glyphard/dialogs/DialogTextFont.h"

#include "Glyphard/skin/InterfaceFont.h"

namespace glyphard {

namespace {

constexpr int kFontHeight = 15;  // the interface font's cell height, as the main window's texts

}  // namespace

winkit::FontHandle SetDialogTextFont(HWND dialog) {
    skin::LoadInterfaceTypeface();
    winkit::FontHandle font(::CreateFontW(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGEUL_CHARSET,
                                          OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                          VARIABLE_PITCH | FF_MODERN, skin::kInterfaceFace));
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    return font;
}

}  // namespace glyphard

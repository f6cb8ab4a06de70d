#pragma once
// The interface typeface "Glyphard" (resources 373 and 374 of type "GHFONT", regular and bold),
// loaded once per process from the program's module: private to the process for GDI
// (AddFontMemResourceEx) and in a GDI+ private font collection.

#include <windows.h>

#include <span>

#include "winkit/GdiPlusSession.h"

namespace glyphard::skin {

inline constexpr wchar_t kInterfaceFace[] = L"Glyphard";

// Starts GDI+ for the rest of the process on first use. Skin objects (fonts, pictures) outlive
// single windows, so GDI+ is never shut down under them.
ULONG_PTR ProcessGdiPlus();

// Loads the typeface on first use; false when its resource is missing (the face name then falls
// back to whatever the system substitutes).
bool LoadInterfaceTypeface();

// The bytes of the regular face resource (empty when missing), cached for the process.
std::span<const BYTE> InterfaceFontBytes();

// A font of the interface face, `pixels` high, in the given GDI+ style. Created once per
// (size, style) and kept until the process ends. A style the collection lacks falls back to the
// regular face; without the typeface a generic sans-serif is used.
Gdiplus::Font* InterfaceFont(float pixels, INT style = Gdiplus::FontStyleRegular);

}  // namespace glyphard::skin

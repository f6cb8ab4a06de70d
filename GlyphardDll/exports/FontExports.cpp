// Single font files: the naming table, and adding a font for the session.
#include <windows.h>

#include "GlyphardDll/GlyphardDll.h"
#include "GlyphardDll/exports/ExportSupport.h"
#include "GlyphardDll/fonts/NameTableReader.h"
#include "GlyphardDll/fonts/Win32FontFile.h"

static_assert(NameTableLimits{}.largestTable == kLargestNameTable, "the published limit is the reader's");

extern "C" int __cdecl Read_NAME(const char* fontPath, char* out) {
    return Guarded(-1, [&]() -> int {
        if (fontPath == nullptr || out == nullptr) return -1;
        Win32FontFile font(fontPath);
        if (!font.IsOpen()) return -1;
        return ReadNameTable(font, NameTableLimits{}, reinterpret_cast<std::uint8_t*>(out)) ? 0 : -1;
    });
}

extern "C" unsigned char __cdecl AddFontEx(const wchar_t* fontPath) {
    return Guarded<unsigned char>(0, [&]() -> unsigned char {
        if (fontPath == nullptr) return 0;
        // No private or not-enumerable flag: every application of the session sees the font.
        return ::AddFontResourceExW(fontPath, 0, nullptr) > 0 ? 1 : 0;
    });
}

#pragma once
// Values of the system's Fonts key for registered fonts, so that the fonts are also found by
// programs that read the key (and at the next sign-in to Windows).
//
// The key also holds the system's own fonts, and a FONTNAME from a package or the service may be
// a system face's name ("Tahoma"): a value is written or deleted only when it is absent or its
// data is the path of our registered copy (or, for a package removal, names the package's file).
// The one module that knows the key.

#include <string>

namespace glyphard::activation {

// "FONTNAME (TrueType)" for ".ttf", "FONTNAME (OpenType)" for ".otf" (any letter case), else
// the bare FONTNAME.
std::wstring FontRegistryValueName(const std::wstring& fontName, const std::wstring& fileName);

// Under HKEY_LOCAL_MACHINE; under HKEY_CURRENT_USER when the machine-wide key cannot be written.
// False, and nothing written, when the value exists with another path.
bool WriteFontRegistry(const std::wstring& fontName, const std::wstring& fileName, const std::wstring& path);
// Deletes the machine-wide value, only for TrueType and OpenType files and only when its data is
// `path`, the registered copy.
bool DeleteFontRegistry(const std::wstring& fontName, const std::wstring& fileName, const std::wstring& path);

// For a package removal: deletes the machine-wide value `valueName`; a missing key or value is
// fine. With `fileName` given, the value is deleted only when its data names that file: the name
// comes from a package document and must not reach the value of another font.
void DeleteFontsKeyValue(const std::wstring& valueName, const std::wstring& fileName = {});

// True when `data` (a path or a bare file name) ends in the file `fileName`, letter case aside.
bool FontsValueNamesFile(const std::wstring& data, const std::wstring& fileName);

inline constexpr wchar_t kFontsKey[] = L"software\\Microsoft\\Windows NT\\CurrentVersion\\fonts";

}  // namespace glyphard::activation

#pragma once
// Values of the system's Fonts key for registered fonts, so that the fonts are also found by
// programs that read the key (and at the next sign-in to Windows).
//
// The key also holds the system's own fonts, and a FONTNAME from a package or the service may be
// a system face's name ("Tahoma"): a value is written or deleted only when it is absent or its
// data is the full path of our registered copy. The one module that knows the key.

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

// For a package removal: deletes the machine-wide value `valueName` when its data is `ourCopy`,
// the full path of our registered copy. The system's own values hold bare file names
// ("malgun.ttf"), and the name comes from a package document: it never reaches them. A missing
// key or value is fine.
void DeleteFontsKeyValue(const std::wstring& valueName, const std::wstring& ourCopy);

inline constexpr wchar_t kFontsKey[] = L"software\\Microsoft\\Windows NT\\CurrentVersion\\fonts";

}  // namespace glyphard::activation

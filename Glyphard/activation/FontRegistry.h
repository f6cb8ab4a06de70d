#pragma once
// Values of the system's Fonts key for registered fonts, so that the fonts are also found by
// programs that read the key (and at the next sign-in to Windows).

#include <string>

// "FONTNAME (TrueType)" for ".ttf", "FONTNAME (OpenType)" for ".otf" (any letter case), else
// the bare FONTNAME.
std::wstring FontRegistryValueName(const std::wstring& fontName, const std::wstring& fileName);

// Under HKEY_LOCAL_MACHINE; under HKEY_CURRENT_USER when the machine-wide key cannot be written.
bool WriteFontRegistry(const std::wstring& fontName, const std::wstring& fileName, const std::wstring& path);
// Deletes the machine-wide value, and only for TrueType and OpenType files.
bool DeleteFontRegistry(const std::wstring& fontName, const std::wstring& fileName);

inline constexpr wchar_t kFontsKey[] = L"software\\Microsoft\\Windows NT\\CurrentVersion\\fonts";

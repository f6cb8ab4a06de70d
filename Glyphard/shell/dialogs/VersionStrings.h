#pragma once
// Texts of the running program's version resource, string table "\StringFileInfo\041203b5\".

#include <string>

namespace glyphard {

// The value `name` (for example L"CompanyName"); empty text when the entry is missing.
std::wstring VersionString(const wchar_t* name);

// ProductVersion of the running program.
inline std::wstring GetProductVersion() { return VersionString(L"ProductVersion"); }

}  // namespace glyphard

#pragma once
// The running program's version, as its version resource gives it.

#include <string>

namespace common {

// The numbers, for example "1.8.0.9"; empty text when the resource is missing.
std::wstring ProgramVersionText();

// The value `name` of the string table "\StringFileInfo\041203b5\" (for example L"CompanyName");
// empty text when the entry is missing.
std::wstring VersionString(const wchar_t* name);

// ProductVersion of the running program.
inline std::wstring GetProductVersion() { return VersionString(L"ProductVersion"); }

}  // namespace common

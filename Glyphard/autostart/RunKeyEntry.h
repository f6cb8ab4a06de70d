#pragma once
// The value "Glyphard" of the system's Run key: the quoted program path, written machine-wide
// (or, failing that, for the user) and removed from both places.

#include <string>
#include <string_view>

namespace glyphard {

inline constexpr wchar_t kRunKey[] = L"software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kRunValueName[] = L"Glyphard";

// The command line the Run value holds: the path in quotes, so that a folder with a space
// ("C:\Program Files\...") cannot be read as a shorter program and its arguments.
std::wstring RunCommandFor(std::wstring_view programPath);

// On: the value holds RunCommandFor(programPath). Off: the value is gone from HKEY_LOCAL_MACHINE
// and HKEY_CURRENT_USER (the write may have fallen back to the user's key); a value that is
// not there counts as removed. False (logged) when the write or a removal failed.
bool SetRunKey(bool on, const std::wstring& programPath);

}  // namespace glyphard

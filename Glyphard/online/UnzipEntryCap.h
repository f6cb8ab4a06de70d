#pragma once
// The largest output one archive entry may have: the registry value "UnzipEntryLimitMB" of the
// program's key, in MiB (256 when missing or not a positive number).

#include <cstdint>
#include <string_view>

namespace glyphard::online {

inline constexpr wchar_t kUnzipEntryLimitValue[] = L"UnzipEntryLimitMB";

std::uint64_t UnzipEntryCapFromSetting(std::wstring_view megabytes);
std::uint64_t ReadUnzipEntryCap();

}  // namespace glyphard::online

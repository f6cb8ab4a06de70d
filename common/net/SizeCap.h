#pragma once
// Caps on what is read from outside, as settings in MiB.

#include <cstdint>
#include <string_view>

namespace common {

// The largest answer of the service read into memory (sign-in, keep-alive, sign-out, pages) and
// the largest catalogue downloaded: the registry value "AnswerLimitMB" of the program's key.
inline constexpr wchar_t kAnswerLimitValue[] = L"AnswerLimitMB";
inline constexpr std::uint64_t kDefaultAnswerCap = 64ull << 20;

// A setting of decimal MiB (at most 1 TiB worth): `fallback` when it is missing, zero or not a
// plain number.
std::uint64_t MebibyteSetting(std::wstring_view megabytes, std::uint64_t fallback);

}  // namespace common

#pragma once
// SHA-256 (FIPS 180-4) of a byte string, written as 64 lower-case hexadecimal digits.
// Windows builds use the system's CNG implementation.

#include <string>
#include <string_view>

namespace common {

// Empty text when the system cannot compute the digest.
std::wstring Sha256Hex(std::string_view bytes);

}  // namespace common

#pragma once
// The password as the service checks it: SHA-256 over its bytes in the system's ANSI code page
// (at most 255 bytes; characters the code page lacks become its replacement character), as 64
// lower-case hexadecimal digits. Empty text when the system cannot compute the digest.

#include <string>
#include <string_view>

std::wstring MakePasswordDigest(std::wstring_view password);

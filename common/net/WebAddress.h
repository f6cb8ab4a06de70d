#pragma once
// The one rule for addresses from settings and documents: only "http:" and "https:" addresses
// are ever requested or opened. Anything else (a file path, "file:", "ftp:", a command) would,
// in the hands of the shell or the moniker service, read files or start programs with the
// program's rights.

#include <string>
#include <string_view>

namespace common {

// "http://" or "https://" (scheme in any letter case) followed by a host, and no control
// character or blank anywhere.
bool IsWebAddress(std::wstring_view address);

// `value` when it is a web address, otherwise `fallback`, with a log line naming `setting`.
std::wstring WebAddressOr(std::wstring_view value, std::wstring_view fallback, std::wstring_view setting);

}  // namespace common

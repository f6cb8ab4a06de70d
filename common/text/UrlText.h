#pragma once
// Joining a name from outside (a catalogue FILENAME, an archive name) to a base URL: the name
// is one path segment, so characters that would start a query, a fragment or another segment
// are percent-encoded, as are all non-ASCII characters (as UTF-8 bytes).

#include <string>
#include <string_view>

namespace common {

std::wstring PercentEncodeSegment(std::wstring_view name);
// "%s%s" of the base URL and the encoded name.
std::wstring UrlForFile(std::wstring_view baseUrl, std::wstring_view fileName);

}  // namespace common

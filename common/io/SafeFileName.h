#pragma once
// Names that come from outside (service answers, documents, archive entries) and are joined to
// a folder must name a file inside that folder.

#include <string_view>

namespace common {

// False for empty text, "." and "..", any name with a separator, a drive colon or a NUL, a name
// the system would shorten (a trailing dot or space) and a device name ("NUL.ttf", "com1").
bool IsBareFileName(std::wstring_view name);

}  // namespace common

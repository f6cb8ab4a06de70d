#pragma once
// Names that come from outside (service answers, documents, archive entries) and are joined to
// a folder must name a file inside that folder.

#include <string_view>

namespace common {

// False for empty text, "." and "..", and any name with a separator, a drive colon or a NUL.
bool IsBareFileName(std::wstring_view name);

}  // namespace common

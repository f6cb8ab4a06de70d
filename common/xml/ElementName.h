#pragma once
// Element names of library documents are matched without regard to letter case.

#include <string_view>

#include "common/text/IgnoreCase.h"

namespace common {

class XmlNode;

// False for a missing node.
bool ElementNameIs(const XmlNode* node, std::wstring_view name);

}  // namespace common

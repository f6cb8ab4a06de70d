#pragma once
// Element names of library documents are matched without regard to letter case.

#include <string_view>

class XmlNode;

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);
// False for a missing node.
bool ElementNameIs(const XmlNode* node, std::wstring_view name);

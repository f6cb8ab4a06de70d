#pragma once
// The payload of a package item of the group tree.

#include <string>
#include <vector>

#include "Glyphard/library/FontInfo.h"

namespace glyphard::library {

struct PackageNode {
    std::wstring name;             // PACKAGEFILE; empty for packages of package files
    std::vector<_FontInfo> fonts;  // document order
    bool IsOnline = false;         // true for packages of the account catalogue
    bool Registered = false;       // set once the start-up pass has handled every font
};

}  // namespace glyphard::library

#pragma once
// What the user is told, once at start, about the library folders the start refused.

#include <string>
#include <vector>

#include "Glyphard/library/LibraryFolderSetup.h"

namespace glyphard::library {

// Empty when nothing was refused.
std::wstring RefusedFoldersNotice(const std::vector<RefusedFolder>& refused);

}  // namespace glyphard::library

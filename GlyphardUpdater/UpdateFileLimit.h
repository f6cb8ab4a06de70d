#pragma once
// The largest file of a release the updater downloads: "UpdateFileLimitMB" of the program's key
// under HKEY_LOCAL_MACHINE only, since what it downloads lands in the program folder with the
// program's rights (kDefaultUpdateFileCap when missing or not a positive number).

#include <cstdint>

namespace glyphard::updater {

std::uint64_t ReadUpdateFileCap();

}  // namespace glyphard::updater

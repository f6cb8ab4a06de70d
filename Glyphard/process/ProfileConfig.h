#pragma once
// Reading the profile file "Config.cfg" (section "General") of the program folder.

#include <string>

#include "Glyphard/process/ProfileSettings.h"

namespace glyphard {

// Each key as the system's profile reader gives it: the default when the file or the key is
// missing, 0 for a value that is not a number.
ProfileSettings LoadConfig(const std::wstring& configPath);

}  // namespace glyphard

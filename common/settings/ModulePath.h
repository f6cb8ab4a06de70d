#pragma once
// The folder of the running program.

#include <string>

namespace common {

// The module file name of the program up to (not including) its last backslash.
std::wstring ProgramFolder();

}  // namespace common

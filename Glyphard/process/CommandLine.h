#pragma once
// Positional command-line arguments, split the way the system splits them (quoted arguments
// kept whole, quotes removed). Argument 0 is the program's own path.

#include <string>

namespace glyphard {

// The argument at `index` of the process's command line; empty when there are fewer.
std::wstring GetCommandLineArgument(int index);

// The same for a given command-line text.
std::wstring CommandLineArgumentOf(const std::wstring& commandLine, int index);

}  // namespace glyphard

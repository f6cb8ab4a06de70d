#pragma once
// The subcommands of ghdoc, free of the process: arguments in, output bytes and exit code out.

#include <string>
#include <vector>

struct GhdocResult {
    int exitCode = 0;
    std::string out;  // bytes for standard output
    std::string err;  // UTF-8 text for standard error
};

// `args` are the arguments after the program name.
GhdocResult RunGhdoc(const std::vector<std::wstring>& args);

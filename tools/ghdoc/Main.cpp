// ghdoc: decode, encode, inspect and merge library documents (support and tests).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/ghdoc/GhdocCommands.h"
#include "common/log/Log.h"
#include "common/text/TextConversion.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using common::SetLogSink;
using common::Utf8ToWide;
using common::WideToUtf8;

namespace {

// The library's log lines go to standard error.
void LogToStderr(std::wstring_view message) {
    std::string line = WideToUtf8(message);
    if (line.empty() || line.back() != '\n') line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int Run(const std::vector<std::wstring>& args) {
#ifdef _WIN32
    // The output is compared byte for byte: no text-mode line endings.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    SetLogSink(&LogToStderr);
    GhdocResult result = RunGhdoc(args);
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    if (std::fflush(stdout) != 0) return 1;
    return result.exitCode;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::wstring> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Run(args);
}
#else
int main(int argc, char** argv) {
    std::vector<std::wstring> args;
    for (int i = 1; i < argc; ++i) args.push_back(Utf8ToWide(argv[i]));
    return Run(args);
}
#endif

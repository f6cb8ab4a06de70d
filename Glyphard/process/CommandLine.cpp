#include "Glyphard/process/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

#include "winkit/Handles.h"

namespace glyphard {

std::wstring CommandLineArgumentOf(const std::wstring& commandLine, int index) {
    if (index < 0) return {};
    int count = 0;
    winkit::LocalMemory<LPWSTR*> arguments(::CommandLineToArgvW(commandLine.c_str(), &count));
    if (!arguments || index >= count) return {};
    return arguments.get()[index];
}

std::wstring GetCommandLineArgument(int index) { return CommandLineArgumentOf(::GetCommandLineW(), index); }

}  // namespace glyphard

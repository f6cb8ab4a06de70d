#pragma once
// The Windows benchmarks' common first argument: --quick runs once on small sizes.

#include <cwchar>

// Removes a leading --quick from the arguments; true when it was there.
inline bool TakeQuickFlag(int& argc, wchar_t**& argv) {
    if (argc < 2 || std::wcscmp(argv[1], L"--quick") != 0) return false;
    --argc;
    ++argv;
    return true;
}

// ghlarge: writes a generated package document of FONTS fonts into a program folder, for the
// benchmarks of large libraries.
#include <cstdio>
#include <cwchar>
#include <string>

#include "tools/large-library/LargeLibrary.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 || std::wcstol(argv[2], nullptr, 10) < 1) {
        std::fwprintf(stderr, L"usage: ghlarge PROGRAM-FOLDER FONTS\n");
        return 2;
    }
    LargeLibraryShape shape;
    shape.fonts = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    const std::wstring document = std::wstring(argv[1]) + L"\\Package.dat";
    if (!WriteLargePackageDocument(document, shape)) {
        std::fwprintf(stderr, L"ghlarge: cannot write %ls\n", document.c_str());
        return 1;
    }
    std::wprintf(L"ghlarge: %d fonts in %d packages\n", shape.fonts, PackageCount(shape));
    return 0;
}

#pragma once
// A generated library of any size for the benchmarks and the large-library window test: a
// package document ("Package.dat") of many packages, every font switched off so that the
// start-up pass has nothing to register. Made when needed, never kept in the repository.

#include <string>

struct LargeLibraryShape {
    int fonts = 100000;
    int fontsPerPackage = 100;
    std::wstring prefix = L"L";  // file and face names start with it
};

int PackageCount(const LargeLibraryShape& shape);
std::wstring LargePackageName(int package);
// The file name of a font; a tenth of the faces are Gothics, which a search for "go" finds.
std::wstring LargeFontFileName(const LargeLibraryShape& shape, int package, int font);
std::wstring LargeFontFaceName(const LargeLibraryShape& shape, int package, int font);

// The whole package document as text, as the program writes it.
std::wstring LargePackageDocumentText(const LargeLibraryShape& shape);
// Writes it, encoded and replaced atomically; true on success.
bool WriteLargePackageDocument(const std::wstring& path, const LargeLibraryShape& shape);

#pragma once
// What removing an installed package touches: its entry in the package document, its fonts as
// library records, and the files of each font in the library folders.

#include <string>
#include <string_view>
#include <vector>

#include "Glyphard/library/FontInfo.h"
#include "Glyphard/library/LibraryFolders.h"

namespace common {
class XmlNode;
}

// The first Package of the document's PackageList whose PackageCode equals `code` exactly
// (letter case counts); nullptr when there is none.
common::XmlNode* FindInstalledPackage(const common::XmlNode& documentRoot, std::wstring_view code);

struct InstalledPackageFont {
    glyphard::library::_FontInfo record;       // a package-file font of the package, font part from its FontFile
    std::wstring fontName;  // the FontName text, also the name of its Fonts key value
};

// The fonts of a Package element in document order; none without a FontList.
std::vector<InstalledPackageFont> FontsOfInstalledPackage(const common::XmlNode& package);

struct FontFileDeletion {
    std::wstring registeredCopy;      // a failure to delete it is logged
    std::vector<std::wstring> copies;  // deleted when they exist, silently
};

// The files of one font of the package. False, nothing planned, when FILENAME is not a bare
// file name: a document entry must never point a deletion outside the library folders.
bool PlanFontFileDeletion(const glyphard::library::LibraryFolders& folders, const std::wstring& packageName, const std::wstring& fileName,
                          FontFileDeletion& plan);

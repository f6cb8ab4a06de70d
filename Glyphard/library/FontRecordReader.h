#pragma once
// Reading font records out of library documents (package document and catalogue).

#include <functional>
#include <vector>

#include "Glyphard/library/FontInfo.h"

namespace common {
class XmlNode;
}

namespace glyphard::library {

// A node that is not a GROUP element (or none) makes the record a package-file font.
void ReadGroupInfo(const common::XmlNode* node, _FontInfo& record);
// False, record unchanged, unless the node is a "Package" element (any letter case).
bool ReadPackageInfo(const common::XmlNode* node, _FontInfo& record);
// False, record unchanged, unless the node is a "FONTFILE" element (any letter case).
// Every font field is set; a missing child gives empty text.
bool ReadFontInfo(const common::XmlNode* node, _FontInfo& record);

// Called with the complete record of a font and its FONTFILE element. The element belongs to
// the document the walk was started on and may be edited in place.
using FontVisitor = std::function<void(const _FontInfo& record, common::XmlNode& fontFile)>;

// Every FONTFILE of the package's FontList, in document order, with the group part read from
// the package's parent. False when the node is not a package.
bool ForEachFontOfPackage(const common::XmlNode& package, const FontVisitor& visit);
// Package document: every FONTFILE of every Package of PackageList. False without PackageList.
bool ForEachPackageDocumentFont(const common::XmlNode& root, const FontVisitor& visit);
// Catalogue: every FONTFILE of every PACKAGE of every GROUP of GROUPLIST. False without GROUPLIST.
bool ForEachCatalogueFont(const common::XmlNode& root, const FontVisitor& visit);

// The package's fonts in document order (empty when the node is not a package).
std::vector<_FontInfo> ReadPackageFonts(const common::XmlNode& package);

}  // namespace glyphard::library

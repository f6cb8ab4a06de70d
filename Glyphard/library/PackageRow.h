#pragma once
// What the package list shows: one row per package of the package document and of the account's
// catalogue, single catalogue fonts one by one.

#include <string>
#include <vector>

#include "Glyphard/library/FontInfo.h"

namespace common {
class XmlNode;
}

// Single fonts of the catalogue ("낱개폰트" and the "3년 라이선스..." groups) are listed one by
// one under their face name; everything else under its package name.
std::wstring PackageRowName(const glyphard::library::_FontInfo& record);

struct PackageRow {
    glyphard::library::_FontInfo record;  // the package's first font (the package alone when it has none)
    int count = 0;     // distinct fonts of the row
};

// The rows in order: every Package of the package document's PackageList, then every PACKAGE of
// the catalogue's groups. Either root may be null (no document, no catalogue loaded).
std::vector<PackageRow> ReadPackageRows(const common::XmlNode* packageRoot, const common::XmlNode* catalogueRoot);

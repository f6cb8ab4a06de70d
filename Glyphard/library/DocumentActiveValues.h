#pragma once
// Writing the in-memory ACTIVE flags back into a loaded document before it is saved. Only
// ACTIVE elements that exist are changed; a font whose FontKey is not in the map keeps its value.

#include "Glyphard/library/FontInfo.h"

namespace common {
class XmlNode;
}

namespace glyphard::library {

void WritePackageDocumentActive(common::XmlNode& root, const FontMap& fonts);
void WriteCatalogueActive(common::XmlNode& root, const FontMap& fonts);

}  // namespace glyphard::library

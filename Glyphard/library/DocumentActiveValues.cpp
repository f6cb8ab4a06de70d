#include "Glyphard/library/DocumentActiveValues.h"

#include "Glyphard/library/FontRecordReader.h"
#include "common/xml/XmlNode.h"

using common::XmlFindChild;
using common::XmlNode;

namespace glyphard::library {

namespace {

// The visitor holds `fonts` by reference, so it must not outlive the map.
FontVisitor ActiveWriter(const FontMap& fonts) {
    return [&fonts](const _FontInfo& record, XmlNode& fontFile) {
        auto found = fonts.find(MakeFontKey(record));
        if (found == fonts.end()) return;
        if (XmlNode* active = XmlFindChild(&fontFile, L"ACTIVE")) active->value = found->second.ACTIVE;
    };
}

}  // namespace

void WritePackageDocumentActive(XmlNode& root, const FontMap& fonts) {
    ForEachPackageDocumentFont(root, ActiveWriter(fonts));
}

void WriteCatalogueActive(XmlNode& root, const FontMap& fonts) { ForEachCatalogueFont(root, ActiveWriter(fonts)); }

}  // namespace glyphard::library

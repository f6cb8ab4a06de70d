#include "Glyphard/library/SessionElements.h"

#include "common/xml/XmlNode.h"

using common::XmlNode;

namespace glyphard::library {

void AppendSessionElements(XmlNode& catalogueRoot, const CatalogueSessionValues& values) {
    catalogueRoot.AppendChild(L"Password", values.protectedPassword);
    catalogueRoot.AppendChild(L"INDEX", values.index);
    catalogueRoot.AppendChild(L"SESSIONID", values.sessionId);
    catalogueRoot.AppendChild(L"LocalYN", values.localYN);
    catalogueRoot.AppendChild(L"MType", values.mType);
    catalogueRoot.AppendChild(L"PopupYN", values.popupYN);
    catalogueRoot.AppendChild(L"FontsfolderYN", values.fontsfolderYN);
}

}  // namespace glyphard::library

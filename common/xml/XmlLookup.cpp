/*
 * Finds direct children by name, ignoring case: the first match in list order wins, and empty
 * slots are skipped. A missing child and an empty value both give empty text.
 */
#include "common/xml/XmlNode.h"
#include "common/xml/XmlTextScan.h"

namespace common {

bool XmlNameMatches(std::wstring_view name, std::wstring_view wanted) {
    return xml_scan::EqualsIgnoringCase(name, wanted);
}

XmlNode* XmlFindChild(const XmlNode* node, std::wstring_view name) {
    if (node == nullptr) return nullptr;
    for (const auto& child : node->children) {
        if (child && XmlNameMatches(child->name, name)) return child.get();
    }
    return nullptr;
}

std::wstring XmlGetChildValue(const XmlNode* node, std::wstring_view name) {
    const XmlNode* child = XmlFindChild(node, name);
    return child ? child->value.str() : std::wstring();
}

}  // namespace common

#include "XmlNode.h"
#include "XmlTextScan.h"

XmlNode* XmlFindChild(const XmlNode* node, std::wstring_view name) {
    if (node == nullptr) return nullptr;
    for (const auto& child : node->children) {
        if (child && xml_scan::EqualsIgnoringCase(child->name, name)) return child.get();
    }
    return nullptr;
}

std::wstring XmlGetChildValue(const XmlNode* node, std::wstring_view name) {
    const XmlNode* child = XmlFindChild(node, name);
    return child ? child->value.str() : std::wstring();
}

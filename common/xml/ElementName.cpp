#include "ElementName.h"

#include "xml/XmlNode.h"

namespace {
// Element names are ASCII; other code units compare exactly.
wchar_t FoldAscii(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c; }
}  // namespace

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

bool ElementNameIs(const XmlNode* node, std::wstring_view name) {
    return node != nullptr && node->kind == XmlNodeKind::Element && EqualsIgnoreCase(node->name, name);
}

#include "common/xml/ElementName.h"

#include "common/xml/XmlNode.h"

namespace common {

bool ElementNameIs(const XmlNode* node, std::wstring_view name) {
    return node != nullptr && node->kind == XmlNodeKind::Element && EqualsIgnoreCase(node->name, name);
}

}  // namespace common

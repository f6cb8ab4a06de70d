#include "XmlNode.h"

#include <algorithm>

namespace {

// Frees subtrees without recursion, so that the depth of a tree never matters to the stack.
void DestroySubtrees(std::vector<std::unique_ptr<XmlNode>>& nodes) {
    std::vector<std::unique_ptr<XmlNode>> pending = std::move(nodes);
    nodes.clear();
    while (!pending.empty()) {
        std::unique_ptr<XmlNode> node = std::move(pending.back());
        pending.pop_back();
        if (!node) continue;
        for (auto& child : node->children) pending.push_back(std::move(child));
        node->children.clear();
    }
}

}  // namespace

XmlNode::~XmlNode() {
    if (!children.empty()) DestroySubtrees(children);
}

void XmlNode::Close() {
    DestroySubtrees(children);
    attributes.clear();
}

XmlNode* XmlNode::AppendChild(std::wstring childName, std::wstring childValue) {
    auto child = std::make_unique<XmlNode>();
    child->name = std::move(childName);
    child->value = std::move(childValue);
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

bool XmlNode::RemoveChild(XmlNode* child) {
    if (child == nullptr) return false;
    auto found = std::find_if(children.begin(), children.end(),
                              [child](const std::unique_ptr<XmlNode>& entry) { return entry.get() == child; });
    if (found == children.end()) return false;
    std::unique_ptr<XmlNode> removed = std::move(*found);
    children.erase(found);
    return true;
}

std::vector<XmlNode*> XmlNode::GetChildren() const {
    std::vector<XmlNode*> list;
    list.reserve(children.size());
    for (const auto& child : children) list.push_back(child.get());
    return list;
}

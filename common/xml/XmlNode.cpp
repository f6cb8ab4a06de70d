#include "common/xml/XmlNode.h"

#include <algorithm>
#include <utility>

#include "common/xml/XmlArena.h"

namespace common {

namespace {

// Frees subtrees without recursion, so that the depth of a tree never matters to the stack: the
// last child is released once it has no children of its own, deepest first.
void DestroySubtrees(std::vector<XmlNodePtr>& nodes) {
    std::vector<std::vector<XmlNodePtr>*> path{&nodes};
    while (!path.empty()) {
        std::vector<XmlNodePtr>& level = *path.back();
        if (level.empty()) {
            path.pop_back();
            continue;
        }
        XmlNode* last = level.back().get();
        if (last != nullptr && !last->children.empty()) {
            path.push_back(&last->children);
            continue;
        }
        level.pop_back();
    }
}

}  // namespace

XmlNode::~XmlNode() {
    if (!children.empty()) DestroySubtrees(children);
    if (ownsArena_) delete arena_;
}

void XmlNodeDeleter::operator()(XmlNode* node) const noexcept {
    if (node == nullptr) return;
    if (!node->inArena_) {
        delete node;
        return;
    }
    XmlArena* arena = node->arena_;
    node->~XmlNode();
    arena->ReleaseNode(node);
}

XmlArena& XmlNode::Arena() {
    if (arena_ == nullptr) {
        arena_ = new XmlArena;
        ownsArena_ = true;
    }
    return *arena_;
}

XmlNode* XmlNode::NewNodeOfTree() {
    XmlArena& arena = Arena();
    auto* node = ::new (arena.AllocateNode(sizeof(XmlNode), alignof(XmlNode))) XmlNode;  // no zeroing first: every member has its initialiser
    node->arena_ = &arena;
    node->inArena_ = true;
    node->name.UseArena(&arena);
    node->value.UseArena(&arena);
    return node;
}

void* XmlNode::AllocateInTree(std::size_t bytes, std::size_t alignment) { return Arena().Allocate(bytes, alignment); }

std::size_t XmlNode::ArenaBytes() const { return arena_ != nullptr ? arena_->ReservedBytes() : 0; }

void XmlNode::DiscardContent() {
    DestroySubtrees(children);
    attributes.clear();
    // Nothing else lives in an arena this node owns: its own texts are on the heap.
    if (ownsArena_) arena_->Reset();
}

bool XmlNode::SwapRoot(XmlNode& other) noexcept {
    if (inArena_ || other.inArena_ || parent != nullptr || other.parent != nullptr) return false;
    // A root's own texts are on the heap, so they go with it whatever arena it takes.
    std::swap(arena_, other.arena_);
    std::swap(ownsArena_, other.ownsArena_);
    std::swap(name, other.name);
    std::swap(value, other.value);
    std::swap(kind, other.kind);
    children.swap(other.children);
    attributes.swap(other.attributes);
    for (XmlNode* root : {this, &other}) {
        for (const XmlNodePtr& child : root->children) child->parent = root;
        for (const auto& attribute : root->attributes) attribute->owner = root;
    }
    return true;
}

XmlNode* XmlNode::AppendChild(std::wstring_view childName, std::wstring_view childValue) {
    XmlNodePtr child(NewNodeOfTree());
    child->name = childName;
    child->value = childValue;
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

bool XmlNode::RemoveChild(XmlNode* child) {
    if (child == nullptr) return false;
    auto found = std::find_if(children.begin(), children.end(),
                              [child](const XmlNodePtr& entry) { return entry.get() == child; });
    if (found == children.end()) return false;
    XmlNodePtr removed = std::move(*found);
    children.erase(found);
    return true;
}

std::vector<XmlNode*> XmlNode::GetChildren() const {
    std::vector<XmlNode*> list;
    list.reserve(children.size());
    for (const auto& child : children) list.push_back(child.get());
    return list;
}

}  // namespace common

#include "GlyphardDll/markup/MarkupNavigator.h"

#include <utility>
#include <vector>

#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/xml/ElementName.h"
#include "common/xml/XmlNode.h"

using common::DefaultParseOptions;
using common::DefaultWriteOptions;
using common::ElementNameIs;
using common::FileExists;
using common::LiteralParseOptions;
using common::ParseStoredDocument;
using common::ReadWholeFile;
using common::WriteStoredDocument;
using common::StoredText;
using common::XML_Save;
using common::XmlNode;
using common::XmlNodeKind;
using common::XmlParseOptions;
using common::XmlWriteOptions;

namespace {

template <typename Owner>
XmlNode* NodeOf(const Owner& child) {
    return child ? &*child : nullptr;
}

bool IsElement(const XmlNode* node, std::wstring_view name) {
    if (node == nullptr || node->kind != XmlNodeKind::Element) return false;
    return name.empty() || ElementNameIs(node, name);
}

bool IsMarkupBlank(std::wstring_view text) {
    return text.find_first_not_of(L" \t\r\n") == std::wstring_view::npos;
}

// Appends copies of the children of `source` (with their subtrees) to `target`, without
// recursion, so that the depth of a document never matters to the stack.
void CopyChildren(const XmlNode& source, XmlNode& target) {
    std::vector<std::pair<const XmlNode*, XmlNode*>> pending{{&source, &target}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (const auto& child : from->children) {
            const XmlNode* original = NodeOf(child);
            if (original == nullptr) continue;
            XmlNode* copy = to->AppendChild(std::wstring(original->name), std::wstring(original->value));
            copy->kind = original->kind;
            pending.emplace_back(original, copy);
        }
    }
}

std::unique_ptr<XmlNode> CopyTree(const XmlNode& source) {
    auto copy = std::make_unique<XmlNode>();
    copy->name = std::wstring(source.name);
    copy->value = std::wstring(source.value);
    copy->kind = source.kind;
    CopyChildren(source, *copy);
    return copy;
}

// Positions of a node below the root, child by child; used to find the same node in a copy.
std::vector<std::size_t> PathTo(const XmlNode* node) {
    std::vector<std::size_t> path;
    for (; node != nullptr && node->parent != nullptr; node = node->parent) {
        std::size_t position = 0;
        for (const auto& sibling : node->parent->children) {
            if (NodeOf(sibling) == node) break;
            ++position;
        }
        path.push_back(position);
    }
    return {path.rbegin(), path.rend()};
}

XmlNode* NodeAt(XmlNode* root, const std::vector<std::size_t>& path) {
    XmlNode* node = root;
    for (std::size_t position : path) {
        XmlNode* next = nullptr;
        std::size_t index = 0;
        for (const auto& child : node->children) {
            if (index++ == position) {
                next = NodeOf(child);
                break;
            }
        }
        if (next == nullptr) return nullptr;
        node = next;
    }
    return node;
}

}  // namespace

MarkupNavigator::MarkupNavigator() = default;
MarkupNavigator::~MarkupNavigator() = default;
MarkupNavigator::MarkupNavigator(MarkupNavigator&& other) noexcept
    : root_(std::move(other.root_)),
      parent_(std::exchange(other.parent_, nullptr)),
      current_(std::exchange(other.current_, nullptr)) {}

MarkupNavigator& MarkupNavigator::operator=(MarkupNavigator&& other) noexcept {
    if (this != &other) {
        root_ = std::move(other.root_);
        parent_ = std::exchange(other.parent_, nullptr);
        current_ = std::exchange(other.current_, nullptr);
    }
    return *this;
}

MarkupNavigator::MarkupNavigator(const MarkupNavigator& other) { *this = other; }

MarkupNavigator& MarkupNavigator::operator=(const MarkupNavigator& other) {
    if (this == &other) return *this;
    if (other.root_ == nullptr) {
        Reset(nullptr);
        return *this;
    }
    std::unique_ptr<XmlNode> copy = CopyTree(*other.root_);
    XmlNode* parent = other.parent_ ? NodeAt(copy.get(), PathTo(other.parent_)) : nullptr;
    XmlNode* current = other.current_ ? NodeAt(copy.get(), PathTo(other.current_)) : nullptr;
    Reset(std::move(copy));
    parent_ = parent;
    current_ = current;
    return *this;
}

void MarkupNavigator::Reset(std::unique_ptr<XmlNode> root) {
    root_ = std::move(root);
    parent_ = nullptr;
    current_ = nullptr;
}

bool MarkupNavigator::SetDocument(const std::wstring& text, StoredText kind) {
    auto root = std::make_unique<XmlNode>();
    // Options of this call alone: the library's callers may parse on several threads at once.
    XmlParseOptions options = kind == StoredText::Literal ? LiteralParseOptions() : DefaultParseOptions;
    const bool parsed = root->Load(text.c_str(), options) != nullptr && !root->name.empty();
    Reset(parsed ? std::move(root) : nullptr);
    return parsed;
}

bool MarkupNavigator::LoadDocument(const std::wstring& path, StoredText text) {
    return ReadDocument(path, text) == DocumentRead::Loaded;
}

DocumentRead MarkupNavigator::ReadDocument(const std::wstring& path, StoredText text) {
    Reset(nullptr);
    if (!FileExists(path)) return DocumentRead::Missing;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return DocumentRead::Unreadable;
    return SetStoredDocument(bytes, text) ? DocumentRead::Loaded : DocumentRead::NotADocument;
}

bool MarkupNavigator::SetStoredDocument(std::string_view bytes, StoredText text) {
    auto root = std::make_unique<XmlNode>();
    const bool parsed = ParseStoredDocument(bytes, *root, text) && !root->name.empty();
    Reset(parsed ? std::move(root) : nullptr);
    return parsed;
}

bool MarkupNavigator::SaveDocument(const std::wstring& path) const {
    if (root_ == nullptr) return false;
    return XML_Save(path, *root_);
}

bool MarkupNavigator::StoredBytes(std::string& bytes) const {
    bytes.clear();
    if (root_ == nullptr) return false;
    return WriteStoredDocument(*root_, [&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
}

std::wstring MarkupNavigator::DocumentText() const {
    if (!root_) return {};
    XmlWriteOptions options = DefaultWriteOptions;
    return root_->GetXml(options);
}

bool MarkupNavigator::FindElement(std::wstring_view name) {
    if (parent_ == nullptr) {
        // The root level holds the document element only.
        if (current_ != nullptr || !IsElement(root_.get(), name)) return false;
        current_ = root_.get();
        return true;
    }
    bool searching = current_ == nullptr;
    for (const auto& child : parent_->children) {
        XmlNode* sibling = NodeOf(child);
        if (!searching) {
            searching = sibling == current_;
            continue;
        }
        if (IsElement(sibling, name)) {
            current_ = sibling;
            return true;
        }
    }
    return false;
}

bool MarkupNavigator::EnterElement() {
    if (current_ == nullptr) return false;
    parent_ = current_;
    current_ = nullptr;
    return true;
}

bool MarkupNavigator::LeaveElement() {
    if (parent_ == nullptr) return false;
    current_ = parent_;
    parent_ = parent_->parent;
    return true;
}

std::wstring MarkupNavigator::ElementData() const {
    if (current_ == nullptr) return {};
    // Blank text is only the layout around child elements (and the writer drops it anyway).
    std::wstring data(current_->value);
    if (IsMarkupBlank(data)) data.clear();
    for (const auto& child : current_->children) {
        const XmlNode* node = NodeOf(child);
        if (node != nullptr && node->kind == XmlNodeKind::Cdata) data += std::wstring(node->value);
    }
    return data;
}

bool MarkupNavigator::AddElement(std::wstring_view name, std::wstring_view data) {
    if (parent_ == nullptr) {
        if (root_ != nullptr) return false;
        auto root = std::make_unique<XmlNode>();
        root->name = std::wstring(name);
        root->value = std::wstring(data);
        root_ = std::move(root);
        current_ = root_.get();
        return true;
    }
    // The tree only appends, so the siblings behind the current element step aside and come
    // back after the new one.
    XmlNode behind;
    if (current_ != nullptr) {
        std::vector<XmlNode*> moving;
        bool after = false;
        for (const auto& child : parent_->children) {
            if (after && child) moving.push_back(NodeOf(child));
            after = after || NodeOf(child) == current_;
        }
        for (XmlNode* sibling : moving) {
            XmlNode* copy = behind.AppendChild(std::wstring(sibling->name), std::wstring(sibling->value));
            copy->kind = sibling->kind;
            CopyChildren(*sibling, *copy);
            parent_->RemoveChild(sibling);
        }
    }
    current_ = parent_->AppendChild(std::wstring(name), std::wstring(data));
    CopyChildren(behind, *parent_);
    return true;
}

std::wstring MarkupNavigator::ChildData(std::wstring_view name) {
    if (!EnterElement()) return {};
    std::wstring data = FindElement(name) ? ElementData() : std::wstring();
    LeaveElement();
    return data;
}

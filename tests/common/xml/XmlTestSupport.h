#pragma once
// Helpers for the XML tests: a compact rendering of a tree, and texts held in buffers of
// exactly their length so that AddressSanitizer sees any read past the terminating NUL.

#include <memory>
#include <string>
#include <string_view>

#include "common/xml/XmlNode.h"

// name(attr=value,...)"value"[child,child]; comments and CDATA show as their names. Values of
// white space only are left out when `blankValues` is false (a written tree reloads with them).
inline std::wstring Describe(const common::XmlNode& node, bool blankValues = true) {
    std::wstring out = node.name;
    if (!node.attributes.empty()) {
        out += L'(';
        for (std::size_t i = 0; i < node.attributes.size(); ++i) {
            if (i != 0) out += L',';
            out += node.attributes[i]->name + L'=' + node.attributes[i]->value;
        }
        out += L')';
    }
    const bool blank = node.value.find_first_not_of(L" \t\r\n") == std::wstring::npos;
    if (!node.value.empty() && (blankValues || !blank)) out += L'"' + node.value + L'"';
    if (!node.children.empty()) {
        out += L'[';
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (i != 0) out += L',';
            out += Describe(*node.children[i], blankValues);
        }
        out += L']';
    }
    return out;
}

// True when every child names its node as parent and every attribute its node as owner.
inline bool LinksAreConsistent(const common::XmlNode& node) {
    for (const auto& attribute : node.attributes) {
        if (attribute->owner != &node) return false;
    }
    for (const auto& child : node.children) {
        if (child->parent != &node || !LinksAreConsistent(*child)) return false;
    }
    return true;
}

class ExactText {
public:
    explicit ExactText(std::wstring_view text) : size_(text.size()), units_(new wchar_t[text.size() + 1]) {
        text.copy(units_.get(), text.size());
        units_[text.size()] = 0;
    }
    const wchar_t* c_str() const { return units_.get(); }
    // Offset of a position returned by Load, -1 for none.
    long OffsetOf(const wchar_t* position) const { return position ? static_cast<long>(position - units_.get()) : -1; }
    std::size_t size() const { return size_; }

private:
    std::size_t size_;
    std::unique_ptr<wchar_t[]> units_;
};

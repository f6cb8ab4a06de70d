// Feeds arbitrary UTF-16LE units to XmlNode::Load; whatever loads is written with GetXml and
// must load back to the same tree.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/xml/XmlNode.h"

using common::XmlNode;
using common::XmlNodeKind;
using common::XmlParseOptions;
using common::XmlWriteOptions;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool InText(const wchar_t* position, const std::vector<wchar_t>& text) {
    return position >= text.data() && position < text.data() + text.size();
}

bool IsSpace(wchar_t c) {
    const auto unit = static_cast<std::uint32_t>(c);
    return unit == 0x20 || (unit >= 0x09 && unit <= 0x0D) || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
           (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F ||
           unit == 0x205F || unit == 0x3000;
}

// What a value must keep through a write: a blank value is not written at all, and the value of
// an element with children is written on a line of its own, between indentation.
std::wstring_view Kept(const XmlNode& node) {
    std::wstring_view value = node.value;
    std::size_t first = 0;
    while (first < value.size() && IsSpace(value[first])) ++first;
    if (first == value.size()) return {};
    if (node.kind != XmlNodeKind::Element || node.children.empty()) return value;
    std::size_t last = value.size();
    while (last > first && IsSpace(value[last - 1])) --last;
    return value.substr(first, last - first);
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const wchar_t c = text[i] >= L'a' && text[i] <= L'z' ? static_cast<wchar_t>(text[i] - 32) : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

// Names no writer can give back. A closing tag skips white space before its name, so a name
// that starts with a vertical tab or form feed (legal in a start tag) cannot be closed again.
// And after a section before the root, the reader takes the root's name from wherever it stands,
// "<" or not; a name that then starts like a section or instruction reads back as one.
bool Writable(const XmlNode& node) {
    if (node.kind == XmlNodeKind::Element && !node.name.empty()) {
        const std::wstring_view name = node.name;
        if (name[0] == L'\v' || name[0] == L'\f' || name[0] == L'?' || StartsWithNoCase(name, L"!--") ||
            StartsWithNoCase(name, L"![CDATA["))
            return false;
    }
    for (const auto& child : node.children) {
        if (!Writable(*child)) return false;
    }
    return true;
}

bool SameTree(const XmlNode& a, const XmlNode& b) {
    if (a.kind != b.kind || a.name != b.name || Kept(a) != Kept(b)) return false;
    if (a.attributes.size() != b.attributes.size() || a.children.size() != b.children.size()) return false;
    for (std::size_t i = 0; i < a.attributes.size(); ++i) {
        if (a.attributes[i]->name != b.attributes[i]->name || a.attributes[i]->value != b.attributes[i]->value)
            return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i) {
        if (!SameTree(*a.children[i], *b.children[i])) return false;
    }
    return true;
}

void LoadAndRoundTrip(const std::vector<wchar_t>& text, XmlParseOptions& options) {
    XmlNode node;
    const wchar_t* end = node.Load(text.data(), options);
    if (options.errorOccurred) Check(InText(options.errorPosition, text));
    if (end == nullptr) return;
    Check(InText(end, text));

    if (!Writable(node)) return;
    XmlWriteOptions write;
    const std::wstring written = node.GetXml(write);
    Check(write.indentDepth == 0);
    XmlParseOptions again;
    XmlNode reloaded;
    Check(reloaded.Load(written.c_str(), again) != nullptr);
    Check(SameTree(node, reloaded));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<wchar_t> text;
    text.reserve(size / 2 + 1);
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    }
    text.push_back(0);

    XmlParseOptions defaults;
    LoadAndRoundTrip(text, defaults);

    XmlParseOptions lenient;
    lenient.forceParse = true;
    lenient.trimValue = true;
    lenient.escapeChar = 0;
    LoadAndRoundTrip(text, lenient);
    return 0;
}

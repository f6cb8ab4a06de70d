// Load: a lenient single pass over NUL-terminated text that builds the node tree. Every
// search stops at the NUL; nesting deeper than XmlNode::MaxLoadDepth fails the load.

#include <iterator>
#include <optional>
#include <vector>

#include "XmlEntityCodec.h"
#include "XmlNode.h"
#include "XmlTextScan.h"

namespace {

using namespace xml_scan;

constexpr std::uint64_t kNameEnd = StopSet(L" />\t\r\n");
constexpr std::uint64_t kAttributeNameEnd = StopSet(L" =>");
constexpr std::uint64_t kUnquotedValueEnd = StopSet(L" >");
constexpr std::uint64_t kClosingNameEnd = StopSet(L" >");

// Where reading comments, CDATA sections and processing instructions left off.
struct ConstructsRead {
    const wchar_t* position;  // nullptr: a section was not terminated
    bool stoppedInContent;    // a comment or CDATA section was handed to the parent
};

class XmlParser {
public:
    explicit XmlParser(XmlParseOptions& options) : options_(options) {
        if (options.decodeEntities && options.entities != nullptr) decoder_.emplace(*options.entities);
    }

    const wchar_t* Load(XmlNode& node, const wchar_t* text, int depth) {
        node.Close();
        const wchar_t* p = FindUnit(text, L'<');
        if (p == nullptr) return nullptr;
        if (p[1] == L'/') return p;  // a closing tag belongs to the element that called us

        const ConstructsRead constructs = ReadConstructs(node, p, depth);
        if (constructs.position == nullptr || constructs.stoppedInContent) return constructs.position;
        p = constructs.position;
        if (*p == 0 || depth >= XmlNode::MaxLoadDepth) return nullptr;

        const wchar_t* nameEnd = FindFirstOf(p + 1, kNameEnd);
        if (nameEnd == nullptr) return nullptr;
        CopySlice(p + 1, nameEnd, node.name, false, 0);

        p = ReadAttributes(node, nameEnd);
        if (p == nullptr) return nullptr;
        if (*p == L'/') {
            ++p;
            if (*p == L'>') return p + 1;
            Fail(p, XmlParseError::ElementNotClosed, L"Element must be closed.");
            return nullptr;
        }
        ++p;  // past '>'
        if (IsBlank(node.value)) {
            p = ReadText(node, p, TextPlace::AfterStartTag);
            if (p == nullptr) return nullptr;
        }
        return ReadContent(node, p, depth);
    }

private:
    // Children are gathered per depth and moved into the node once its content ends, so that
    // every child list is allocated once, at its final size.
    const wchar_t* ReadContent(XmlNode& node, const wchar_t* p, int depth) {
        const wchar_t* end = ReadChildren(node, p, depth);
        std::vector<std::unique_ptr<XmlNode>>& gathered = GatheredAt(depth);
        node.children.insert(node.children.end(), std::make_move_iterator(gathered.begin()),
                             std::make_move_iterator(gathered.end()));
        gathered.clear();
        return end;
    }

    std::vector<std::unique_ptr<XmlNode>>& GatheredAt(int depth) {
        const auto index = static_cast<std::size_t>(depth);
        if (gathered_.size() <= index) gathered_.resize(index + 1);
        return gathered_[index];
    }

    const wchar_t* ReadChildren(XmlNode& node, const wchar_t* p, int depth) {
        while (*p != 0) {
            // A child would skip to the next '<' and hand a closing tag straight back with an
            // empty name; finding it here spares a node for every closing tag.
            const wchar_t* next = FindUnit(p, L'<');
            if (next == nullptr) return nullptr;
            if (next[1] == L'/') {
                p = next;
            } else {
                auto child = std::make_unique<XmlNode>();
                child->parent = &node;
                p = Load(*child, next, depth + 1);
                if (!child->name.empty()) GatheredAt(depth).push_back(std::move(child));
                if (p == nullptr) return nullptr;
            }

            if (p[0] == L'<' && p[1] == L'/') {
                const wchar_t* closingName = SkipMarkupSpace(p + 2);
                const wchar_t* closingEnd = FindFirstOf(closingName, kClosingNameEnd);
                if (closingEnd == nullptr) {
                    Fail(closingName, XmlParseError::CloseTagMissing, MustBeClosed(node));
                    return nullptr;
                }
                const std::wstring_view closing(closingName, static_cast<std::size_t>(closingEnd - closingName));
                if (closing == node.name) return closingEnd + 1;
                if (!options_.forceParse) {
                    Fail(closingEnd + 1, XmlParseError::CloseTagMismatch,
                         L"'<" + node.name + L"> ... </" + std::wstring(closing) + L">' is not wel-formed.");
                    return nullptr;
                }
                p = closingEnd + 1;
            } else if (*p != L'<' && IsBlank(node.value)) {
                p = ReadText(node, p, TextPlace::AfterChild);
                if (p == nullptr) return nullptr;
            }
        }
        return p;  // content ran to the end of the text after a non-blank value
    }

    static std::wstring MustBeClosed(const XmlNode& node) { return L"it must be closed with </" + node.name + L'>'; }

    enum class TextPlace { AfterStartTag, AfterChild };

    // Text up to the next unescaped '<' becomes the value; returns that '<'.
    const wchar_t* ReadText(XmlNode& node, const wchar_t* from, TextPlace place) {
        bool sawBackslash = false;
        const wchar_t* end = FindUnescaped(from, L'<', sawBackslash);
        if (end == nullptr) {
            Fail(from, XmlParseError::CloseTagMissing,
                 place == TextPlace::AfterStartTag ? node.name + L" must be closed with </" + node.name + L'>'
                                                   : MustBeClosed(node));
            return nullptr;
        }
        CopyValue(from, end, node.value, sawBackslash);
        return end;
    }

    void CopyValue(const wchar_t* begin, const wchar_t* end, std::wstring& target, bool mayHoldBackslash = true) {
        // The search already knows whether the usual escape character occurs in the slice.
        const wchar_t escape = options_.escapeChar;
        const bool noEscapes = escape == kSearchEscape && !mayHoldBackslash;
        CopySlice(begin, end, target, options_.trimValue, noEscapes ? 0 : escape);
        if (decoder_) decoder_->DecodeInPlace(target);
    }

    ConstructsRead ReadConstructs(XmlNode& node, const wchar_t* p, int depth) {
        if (p[1] != L'?' && p[1] != L'!') return {p, false};  // the usual start tag: nothing to read
        for (;;) {
            bool consumed = false;
            p = SkipMarkupSpace(p);
            if (StartsWithNoCase(p, L"<?")) {
                const wchar_t* end = FindTerminator(p + 2, L"?>");
                if (end == nullptr) return {nullptr, false};
                p = end + 2;
                consumed = true;
            }
            for (const Section& section : kSections) {
                p = SkipMarkupSpace(p);
                if (!StartsWithNoCase(p, section.opener)) continue;
                const wchar_t* begin = p + section.opener.size();
                const wchar_t* end = FindTerminator(begin, section.terminator);
                if (end == nullptr) return {nullptr, false};
                p = end + section.terminator.size();
                if (node.parent == nullptr) {
                    consumed = true;  // before the root: skipped, not kept
                    continue;
                }
                auto kept = std::make_unique<XmlNode>();
                kept->name = section.name;
                kept->kind = section.kind;
                kept->parent = node.parent;
                CopySlice(begin, end, kept->value, false, 0);
                if (depth == 0) {
                    node.parent->children.push_back(std::move(kept));  // loading into an existing tree
                } else {
                    GatheredAt(depth - 1).push_back(std::move(kept));
                }
                return {p, true};
            }
            if (!consumed) return {p, false};
        }
    }

    const wchar_t* ReadAttributes(XmlNode& node, const wchar_t* p) {
        for (;;) {
            p = SkipMarkupSpace(p);
            if (*p == 0) return nullptr;  // the start tag runs to the end of the text
            if (*p == L'>' || *p == L'/') return p;

            const wchar_t* nameEnd = FindFirstOf(p, kAttributeNameEnd);
            if (nameEnd == nullptr) {
                Fail(p, XmlParseError::AttributeError, L"<" + node.name + L"> attribute has error ");
                return nullptr;
            }
            auto attribute = std::make_unique<XmlAttr>();
            attribute->owner = &node;
            CopySlice(p, nameEnd, attribute->name, false, 0);
            XmlAttr& added = *attribute;
            node.attributes.push_back(std::move(attribute));

            p = SkipMarkupSpace(nameEnd);
            if (*p != L'=') continue;  // no value
            p = SkipMarkupSpace(p + 1);
            const wchar_t quote = *p;
            const bool quoted = quote == L'"' || quote == L'\'';
            if (quoted) ++p;
            const wchar_t* valueEnd = quoted ? FindUnescaped(p, quote) : FindFirstOf(p, kUnquotedValueEnd);
            if (valueEnd == nullptr) return nullptr;
            CopyValue(p, valueEnd, added.value);
            p = quoted ? valueEnd + 1 : valueEnd;
        }
    }

    void Fail(const wchar_t* position, XmlParseError code, std::wstring message) {
        if (options_.errorOccurred) return;  // the first error is the one that explains
        options_.errorOccurred = true;
        options_.errorPosition = position;
        options_.errorCode = code;
        options_.errorText = std::move(message);
    }

    struct Section {
        std::wstring_view opener;
        std::wstring_view terminator;
        const wchar_t* name;
        XmlNodeKind kind;
    };
    static constexpr Section kSections[] = {
        {L"<!--", L"-->", L"#COMMENT", XmlNodeKind::Comment},
        {L"<![CDATA[", L"]]>", L"#CDATA", XmlNodeKind::Cdata},
    };

    XmlParseOptions& options_;
    std::optional<XmlEntityDecoder> decoder_;
    std::vector<std::vector<std::unique_ptr<XmlNode>>> gathered_;
};

}  // namespace

const wchar_t* XmlNode::Load(const wchar_t* text, XmlParseOptions& options) {
    if (text == nullptr) {
        Close();
        return nullptr;
    }
    return XmlParser(options).Load(*this, text, 0);
}

// Load: a lenient single pass over NUL-terminated text that builds the node tree. Every
// search stops at the NUL; nesting deeper than XmlNode::MaxLoadDepth fails the load.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/xml/XmlEntityCodec.h"
#include "common/xml/XmlNameTable.h"
#include "common/xml/XmlNode.h"
#include "common/xml/XmlTextScan.h"

namespace common {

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
    ~XmlParser() {
        for (auto& level : gathered_) {
            for (XmlNode* node : level) XmlNodeDeleter()(node);
        }
    }
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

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
        CopyName(node, p + 1, nameEnd, depth);

        p = ReadAttributes(node, nameEnd);
        if (p == nullptr) return nullptr;
        if (*p == L'/') {
            ++p;
            if (*p == L'>') return p + 1;
            Fail(p, XmlParseError::ElementNotClosed, L"Element must be closed.");
            return nullptr;
        }
        ++p;  // past '>'
        BlankRun blankRun;
        if (IsBlank(node.value)) {
            p = ReadText(node, p, TextPlace::AfterStartTag, blankRun);
            if (p == nullptr) return nullptr;
        }
        return ReadContent(node, p, depth, blankRun);
    }

private:
    // White space between children replaces a blank value again and again; only the last run
    // counts, so it is copied once, when the element's content ends.
    struct BlankRun {
        const wchar_t* begin = nullptr;
        const wchar_t* end = nullptr;
    };

    // Children are gathered per depth and moved into the node once its content ends, so that
    // every child list is allocated once, at its final size.
    const wchar_t* ReadContent(XmlNode& node, const wchar_t* p, int depth, BlankRun& blankRun) {
        const wchar_t* end = ReadChildren(node, p, depth, blankRun);
        if (blankRun.begin != nullptr) CopyValue(blankRun.begin, blankRun.end, node.value);
        std::vector<XmlNode*>& gathered = GatheredAt(depth);
        node.children.reserve(node.children.size() + gathered.size());
        for (XmlNode* child : gathered) node.children.emplace_back(child);
        gathered.clear();
        return end;
    }

    std::vector<XmlNode*>& GatheredAt(int depth) {
        const auto index = static_cast<std::size_t>(depth);
        if (gathered_.size() <= index) gathered_.resize(index + 1);
        return gathered_[index];
    }

    const wchar_t* ReadChildren(XmlNode& node, const wchar_t* p, int depth, BlankRun& blankRun) {
        while (*p != 0) {
            // A child would skip to the next '<' and hand a closing tag straight back with an
            // empty name; finding it here spares a node for every closing tag.
            const wchar_t* next = FindUnit(p, L'<');
            if (next == nullptr) return nullptr;
            if (next[1] == L'/') {
                p = next;
            } else {
                XmlNodePtr child(node.NewNodeOfTree());
                child->parent = &node;
                p = Load(*child, next, depth + 1);
                if (!child->name.empty()) {
                    std::vector<XmlNode*>& gathered = GatheredAt(depth);
                    gathered.push_back(child.get());
                    child.release();
                }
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
                p = ReadText(node, p, TextPlace::AfterChild, blankRun);
                if (p == nullptr) return nullptr;
            }
        }
        return p;  // content ran to the end of the text after a non-blank value
    }

    static std::wstring MustBeClosed(const XmlNode& node) { return L"it must be closed with </" + node.name + L'>'; }

    enum class TextPlace { AfterStartTag, AfterChild };

    // Text up to the next unescaped '<' becomes the value; returns that '<'.
    const wchar_t* ReadText(XmlNode& node, const wchar_t* from, TextPlace place, BlankRun& blankRun) {
        const TextRun run = ScanText(from);
        if (run.end == nullptr) {
            Fail(from, XmlParseError::CloseTagMissing,
                 place == TextPlace::AfterStartTag ? node.name + L" must be closed with </" + node.name + L'>'
                                                   : MustBeClosed(node));
            return nullptr;
        }
        const std::wstring_view text(from, static_cast<std::size_t>(run.end - from));
        if (run.mayBeBlank && !run.hasBackslash && !run.mayHoldReference && IsBlank(text)) {
            blankRun = {from, run.end};
            return run.end;
        }
        blankRun = {};
        if (!run.hasBackslash && !run.mayHoldReference && !options_.trimValue) {
            node.value.assign(text);  // the usual value: nothing to resolve
        } else {
            CopyValue(from, run.end, node.value, run.hasBackslash);
        }
        return run.end;
    }

    // One pass over a text value up to its unescaped "<": where it ends and what copying it must
    // take care of. Short values are the rule, so a plain loop beats several bulk searches.
    struct TextRun {
        const wchar_t* end = nullptr;  // nullptr: the text ends first
        bool hasBackslash = false;
        bool mayHoldReference = false;
        bool mayBeBlank = true;  // only units up to U+0020 (a blank test decides)
    };

    TextRun ScanText(const wchar_t* p) const {
        TextRun run;
        const wchar_t referenceStart = decoder_ ? decoder_->OnlyStart() : 0;
        const bool anyReference = decoder_ && referenceStart == 0;
        run.mayHoldReference = anyReference;
        for (;; ++p) {
            const wchar_t c = *p;
            if (c == L'<') break;
            if (c == 0) return TextRun{};
            if (static_cast<std::uint32_t>(c) > 0x20) run.mayBeBlank = false;
            if (c == referenceStart) run.mayHoldReference = true;
            if (c == searchEscape_) {
                run.hasBackslash = true;
                if (p[1] == 0) return TextRun{};
                ++p;
            }
        }
        // Wider white space (U+3000 and the like) leaves mayBeBlank off: such text is then copied
        // at once, which gives the same value.
        run.end = p;
        return run;
    }

    // A value: trimmed when asked, escapes resolved, references decoded. An empty slice leaves
    // the target as it was.
    void CopyValue(const wchar_t* begin, const wchar_t* end, XmlString& target, bool mayHoldBackslash = true) {
        if (options_.trimValue) TrimSlice(begin, end);
        if (end <= begin) return;
        // The search already knows whether the usual escape character occurs in the slice.
        const wchar_t escape = options_.escapeChar;
        const bool noEscapes = escape == kSearchEscape && !mayHoldBackslash;
        wchar_t* out = target.Reserve(static_cast<std::size_t>(end - begin));
        std::size_t length = CopyUnescaped(begin, end, out, noEscapes ? 0 : escape);
        if (decoder_) length = decoder_->DecodeInPlace(out, length);
        target.SetSize(length);
    }

    // Elements below the loaded one share their names; the loaded node's own name must not
    // depend on its tree's memory, which its next load releases.
    void CopyName(XmlNode& node, const wchar_t* begin, const wchar_t* end, int depth) {
        if (end <= begin) return;
        const std::wstring_view name(begin, static_cast<std::size_t>(end - begin));
        const wchar_t* shared = depth > 0 ? names_.Intern(name, *node.parent) : nullptr;
        if (shared != nullptr) {
            node.name.Share(shared, name.size());
        } else {
            node.name.assign(name);
        }
    }

    // A name or a section's text, taken as it stands.
    static void CopyRaw(const wchar_t* begin, const wchar_t* end, XmlString& target) {
        if (end > begin) target.assign(std::wstring_view(begin, static_cast<std::size_t>(end - begin)));
    }

    ConstructsRead ReadConstructs(XmlNode& node, const wchar_t* p, int depth) {
        if (p[1] != L'?' && p[1] != L'!') return {p, false};  // the usual start tag: nothing to read
        for (;;) {
            bool consumed = false;
            p = SkipMarkupSpace(p);
            if (StartsWithNoCase(p, L"<?")) {
                const wchar_t* end = FindTerminator(p + 2, L"?>", searchEscape_);
                if (end == nullptr) return {nullptr, false};
                p = end + 2;
                consumed = true;
            }
            for (const Section& section : kSections) {
                p = SkipMarkupSpace(p);
                if (!StartsWithNoCase(p, section.opener)) continue;
                const wchar_t* begin = p + section.opener.size();
                const wchar_t* end = FindTerminator(begin, section.terminator, searchEscape_);
                if (end == nullptr) return {nullptr, false};
                p = end + section.terminator.size();
                if (node.parent == nullptr) {
                    consumed = true;  // before the root: skipped, not kept
                    continue;
                }
                XmlNodePtr kept(node.parent->NewNodeOfTree());
                kept->name = section.name;
                kept->kind = section.kind;
                kept->parent = node.parent;
                CopyRaw(begin, end, kept->value);
                if (depth == 0) {
                    node.parent->children.push_back(std::move(kept));  // loading into an existing tree
                } else {
                    GatheredAt(depth - 1).push_back(kept.release());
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
            CopyRaw(p, nameEnd, attribute->name);
            XmlAttr& added = *attribute;
            node.attributes.push_back(std::move(attribute));

            p = SkipMarkupSpace(nameEnd);
            if (*p != L'=') continue;  // no value
            p = SkipMarkupSpace(p + 1);
            const wchar_t quote = *p;
            const bool quoted = quote == L'"' || quote == L'\'';
            if (quoted) ++p;
            const wchar_t* valueEnd = quoted ? FindUnescaped(p, quote, searchEscape_) : FindFirstOf(p, kUnquotedValueEnd);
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
    // 0 when the searches skip nothing (a NUL ends every search before it is compared).
    const wchar_t searchEscape_ = options_.searchEscapes ? kSearchEscape : L'\0';
    std::optional<XmlEntityDecoder> decoder_;
    XmlNameTable names_;
    // Nodes of the tree not yet in a child list. Only a load that fails leaves any behind; they
    // are destroyed with the parser.
    std::vector<std::vector<XmlNode*>> gathered_;
};

}  // namespace

const wchar_t* XmlNode::Load(const wchar_t* text, XmlParseOptions& options) {
    if (options.errorOccurred) {  // written only when there is something to clear
        options.errorOccurred = false;
        options.errorPosition = nullptr;
        options.errorCode = XmlParseError::None;
        options.errorText.clear();
    }
    if (text == nullptr) {
        Close();
        return nullptr;
    }
    return XmlParser(options).Load(*this, text, 0);
}

}  // namespace common

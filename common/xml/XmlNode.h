#pragma once
// A small, lenient XML tree: parse NUL-terminated UTF-16 text into nodes, write nodes back
// as indented text. Text is UTF-16 code units in std::wstring on every platform; the width of
// wchar_t is never relied on, and surrogate pairs pass through untouched.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/xml/XmlString.h"

namespace common {

class XmlArena;

enum class XmlNodeKind { Element, Comment, Cdata };

enum class XmlParseError {
    None = 0,
    ElementNotClosed = 1,
    CloseTagMissing = 2,
    CloseTagMismatch = 3,
    AttributeError = 4,
};

struct XmlEntity {
    wchar_t character;
    std::wstring reference;  // at most 9 characters, e.g. L"&amp;"
};

class XmlEntityTable {
public:
    std::vector<XmlEntity> entries;

    std::wstring EncodeReferences(std::wstring_view text) const;
    std::wstring DecodeReferences(std::wstring_view text) const;
};

// &amp; &quot; &apos; &lt; &gt; in that order.
extern XmlEntityTable DefaultEntities;

struct XmlParseOptions {
    bool trimValue = false;
    bool decodeEntities = true;
    const XmlEntityTable* entities = &DefaultEntities;
    wchar_t escapeChar = L'\\';  // 0: no escape character
    // The searches for the end of a value (the next "<", the closing quote, a terminator) skip
    // the unit after a backslash. Off, together with escapeChar 0, for text whose backslashes
    // are plain characters everywhere (package files of other tools: "C:\Fonts\").
    bool searchEscapes = true;
    bool forceParse = false;

    // The first error of the last Load: each Load starts with a clean record, so an error is
    // that parse's (options shared between parses carry no earlier one).
    bool errorOccurred = false;
    const wchar_t* errorPosition = nullptr;  // points into the text that was parsed
    XmlParseError errorCode = XmlParseError::None;
    std::wstring errorText;
};

struct XmlWriteOptions {
    bool newline = true;
    bool encodeEntities = true;
    wchar_t quoteChar = L'"';
    const XmlEntityTable* entities = &DefaultEntities;
    int indentDepth = 0;  // where the written node starts; a write never changes it
    // The reader's escape character (0: none). Written doubled inside element and attribute
    // values, so that the text loads back to the same values.
    wchar_t escapeChar = L'\\';
};

// Process-wide defaults used by all program code; one parse or write at a time each. Code that
// may run beside another parse (the shared library's callers, threads) takes a copy.
extern XmlParseOptions DefaultParseOptions;
extern XmlWriteOptions DefaultWriteOptions;

// Fresh options for text whose backslashes are plain characters everywhere (no escape
// character, no escapes in the searches); otherwise the defaults.
XmlParseOptions LiteralParseOptions();

class XmlNode;

// Children are owned through this: a node of a tree goes back to its tree's arena, any other
// node to the heap.
struct XmlNodeDeleter {
    void operator()(XmlNode* node) const noexcept;
};
using XmlNodePtr = std::unique_ptr<XmlNode, XmlNodeDeleter>;

struct XmlAttr {
    XmlString name;
    XmlString value;
    XmlNode* owner = nullptr;
};

// One element, comment or CDATA section. A node that is not part of a tree (a root: a member, a
// local, one made with make_unique) owns the arena from which its descendants and their texts
// are taken; the whole tree's memory goes back with it. A node belongs to the tree that made it:
// move content between trees by copying names and values, never by moving child pointers.
class XmlNode {
    // First, so that the node's small members share the tail of its last cache line.
    XmlArena* arena_ = nullptr;

public:
    XmlString name;
    XmlString value;
    XmlNode* parent = nullptr;
    std::vector<XmlNodePtr> children;  // owned; node addresses stay stable
    std::vector<std::unique_ptr<XmlAttr>> attributes;
    XmlNodeKind kind = XmlNodeKind::Element;

    // Load fails on text nested deeper than this many elements, so hostile input cannot
    // exhaust the stack.
    static constexpr int MaxLoadDepth = 1000;

    XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;
    ~XmlNode();

    // Returns the position just after the element read, or nullptr on failure.
    const wchar_t* Load(const wchar_t* text, XmlParseOptions& options = DefaultParseOptions);
    std::wstring GetXml(XmlWriteOptions& options = DefaultWriteOptions) const;

    // Discards children and attributes; keeps name and value.
    void Close() {
        if (!children.empty() || !attributes.empty() || ownsArena_) DiscardContent();
    }
    // Exchanges two roots (nodes that are not part of a tree) whole: names, values, children,
    // attributes and the memory they come from. A tree read elsewhere (on a thread) is handed
    // over this way. False, and nothing changed, when either is part of a tree.
    bool SwapRoot(XmlNode& other) noexcept;
    XmlNode* AppendChild(std::wstring_view childName, std::wstring_view childValue);
    bool RemoveChild(XmlNode* child);
    std::vector<XmlNode*> GetChildren() const;
    std::size_t GetChildCount() const { return children.size(); }

    // Heap bytes held by this tree's arena (nodes and texts of its descendants), for measurements.
    std::size_t ArenaBytes() const;

    // For the parser: a new node of this tree, not yet in any child list, and memory that lives
    // as long as the tree.
    XmlNode* NewNodeOfTree();
    void* AllocateInTree(std::size_t bytes, std::size_t alignment);

private:
    friend struct XmlNodeDeleter;
    XmlArena& Arena();
    void DiscardContent();

    bool ownsArena_ = false;
    bool inArena_ = false;
};

// The comparison XmlFindChild makes: equal after both are upper-cased.
bool XmlNameMatches(std::wstring_view name, std::wstring_view wanted);
// First child whose name equals `name` after both are upper-cased; nullptr when none.
XmlNode* XmlFindChild(const XmlNode* node, std::wstring_view name);
// Value of the child XmlFindChild would return, or empty text.
std::wstring XmlGetChildValue(const XmlNode* node, std::wstring_view name);

}  // namespace common

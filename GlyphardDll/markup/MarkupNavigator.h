#pragma once
// A cursor over one XML document, the way the package routines walk package files and package
// documents: find an element among the siblings at the cursor's level, enter it, read its text,
// leave it, and add elements behind the current one. The document is a core XML tree.
//
// The cursor is a parent element and a current element, either of which may be none; the root
// level (the document element itself) has no parent. Element names compare without regard to
// ASCII letter case over the whole name. Attributes are not the navigator's business: package
// documents carry none, and a copy of a navigator leaves them out.

#include <memory>
#include <string>
#include <string_view>

#include "common/codec/StoredDocument.h"

namespace common {
class XmlNode;
}

// What reading a stored document file came to.
enum class DocumentRead {
    Loaded,
    Missing,       // no such file
    Unreadable,    // the file exists but cannot be read (locked by another program, no access)
    NotADocument,  // read, but it does not decode or holds no element
};

class MarkupNavigator {
public:
    // An empty document, cursor at the root level with nothing selected.
    MarkupNavigator();
    ~MarkupNavigator();
    // An independent navigator with the same document and cursor.
    MarkupNavigator(const MarkupNavigator& other);
    MarkupNavigator& operator=(const MarkupNavigator& other);
    MarkupNavigator(MarkupNavigator&& other) noexcept;
    MarkupNavigator& operator=(MarkupNavigator&& other) noexcept;

    // The text becomes the document and the cursor goes back to the root level. False, and an
    // empty document, when the text holds no element or does not parse.
    bool SetDocument(const std::wstring& text, common::StoredText kind = common::StoredText::Escaped);
    // The same for a stored document file (encoded form); false also when it cannot be read.
    // `text` tells how backslashes read: the program's documents escape them, package files
    // (from other tools) do not.
    bool LoadDocument(const std::wstring& path, common::StoredText text = common::StoredText::Escaped);
    // The same, telling why a document was not loaded.
    DocumentRead ReadDocument(const std::wstring& path, common::StoredText text = common::StoredText::Escaped);
    // The same for the bytes of a stored document file.
    bool SetStoredDocument(std::string_view bytes, common::StoredText text = common::StoredText::Escaped);
    // Writes the document in the encoded form, replacing the file atomically. An empty document
    // is not written.
    bool SaveDocument(const std::wstring& path) const;
    // The bytes SaveDocument writes; false for an empty document.
    bool StoredBytes(std::string& bytes) const;
    // The whole document as text, every added element included; empty for an empty document.
    std::wstring DocumentText() const;
    bool IsEmpty() const { return root_ == nullptr; }

    // Searches the siblings at the cursor's level, starting after the current element, for an
    // element named `name` (an empty name matches any element). The found element becomes
    // current; on failure the cursor stays where it was.
    bool FindElement(std::wstring_view name = {});
    // The current element becomes the parent; the next find starts at its first child.
    bool EnterElement();
    // The parent becomes the current element again.
    bool LeaveElement();
    // Text of the current element with references and CDATA sections resolved; empty when
    // nothing is selected or the text is blank.
    std::wstring ElementData() const;
    // A new element with that text, inserted after the current element at the cursor's level
    // (at the end when nothing is selected; as the document element when the document is
    // empty). It becomes current. False at the root level of a document that has its element.
    bool AddElement(std::wstring_view name, std::wstring_view data);

    // Data of the current element's first child named `name`; empty when there is none. The
    // cursor is where it was.
    std::wstring ChildData(std::wstring_view name);

private:
    void Reset(std::unique_ptr<common::XmlNode> root);

    std::unique_ptr<common::XmlNode> root_;
    common::XmlNode* parent_ = nullptr;   // none: the root level
    common::XmlNode* current_ = nullptr;  // none: nothing selected at this level
};

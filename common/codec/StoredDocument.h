#pragma once
// Library documents on disk and service answers: XML text converted to code page 949 and
// encoded with the symbol code (or plain code page 949 where a peer writes it so).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace common {

class XmlNode;

// How the text of a stored file is read. The program's own documents use the backslash escape
// its writer doubles; package files come from other tools, whose text has no escape character
// (only references and CDATA sections are resolved): "C:\Fonts\a.ttf" stays as it is.
enum class StoredText { Escaped, Literal };

// Writes the node as an encoded document, replacing the file atomically: a failed or
// interrupted save leaves the previous document intact. Failures are logged; true on success.
bool XML_Save(const std::wstring& path, const XmlNode& root);
// The bytes XML_Save stores, made a piece of `pieceUnits` units of text at a time, so that no
// whole copy of a large document is ever held; `put` receives them in order, the trailing NUL
// included, and stops the write by returning false. False when it was stopped.
constexpr std::size_t kStoredDocumentPieceUnits = std::size_t{1} << 16;
bool WriteStoredDocument(const XmlNode& root, const std::function<bool(std::string_view bytes)>& put,
                         std::size_t pieceUnits = kStoredDocumentPieceUnits);
// True when the file was read, decoded and parsed into `root`.
bool XML_Load(const std::wstring& path, XmlNode& root, StoredText text = StoredText::Escaped);
// True when the bytes of an encoded document file decode and parse into `root`.
bool ParseStoredDocument(std::string_view file, XmlNode& root, StoredText text = StoredText::Escaped);
// True when the file was read and parsed as plain code page 949 text.
bool XML_Load_Plain(const std::wstring& path, XmlNode& root);
// True when the UTF-16 text, taken as symbols, decodes and parses.
bool LoadEncodedText(std::wstring_view text, XmlNode& root);
// The XML text a service answer in the symbol code carries (decoded from code page 949).
std::wstring DecodeEncodedText(std::wstring_view text);
// The name in the thread's ANSI code page, encoded; the symbols without the NUL.
std::wstring EncodeName(std::wstring_view name);

}  // namespace common

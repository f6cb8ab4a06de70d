/*
 * Stores an XmlNode tree as code page 949 text in the symbol code, and reads it back. Saving
 * streams: the tree comes out as wide pieces, and each is converted, encoded and handed on before
 * the next. Loading holds the whole text at every step: it cuts at the first NUL, decodes the
 * symbols, cuts again, widens and parses. The loaders differ only in where the bytes come from and
 * whether they decode first.
 */
#include "common/codec/StoredDocument.h"


#include "common/codec/SymbolCodec.h"
#include "common/io/FileStream.h"
#include "common/io/FileSystem.h"
#include "common/log/Log.h"
#include "common/text/Cp949Pieces.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"
#include "common/xml/XmlPieces.h"

namespace common {

namespace {

// Without a NUL, find gives npos and substr keeps the whole view. The result points into the
// caller's bytes and copies nothing.
std::string_view UpToFirstNul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

// Decoded bytes are at most three quarters of the symbols, so a buffer as large as the symbols
// always holds them with zeros behind.
std::string DecodeSymbols(std::string_view symbols) {
    std::string decoded(symbols.size(), '\0');
    const std::size_t length =
        Decode(symbols, reinterpret_cast<std::uint8_t*>(decoded.data()), decoded.size());
    decoded.resize(length);
    return decoded;
}

// Options of this parse alone: documents are read on worker threads too.
bool ParseCp949(std::string_view bytes, XmlNode& root, StoredText kind = StoredText::Escaped) {
    const std::wstring text = Cp949ToWide(UpToFirstNul(bytes));
    XmlParseOptions options = kind == StoredText::Escaped ? DefaultParseOptions : LiteralParseOptions();
    return root.Load(text.c_str(), options) != nullptr;
}

}  // namespace

bool WriteStoredDocument(const XmlNode& root, const std::function<bool(std::string_view bytes)>& put,
                         std::size_t pieceUnits) {
    WidePiecesToCp949 converter;
    SymbolEncoder encoder;
    std::string bytes;
    std::string symbols;
    // Both buffers are emptied on each call, so their size follows the piece and not the document.
    // A piece may complete no group of three bytes; there are then no symbols, put is not called
    // and the write goes on.
    const auto encodeAndPut = [&] {
        encoder.Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), symbols);
        bytes.clear();
        const bool taken = symbols.empty() || put(symbols);
        symbols.clear();
        return taken;
    };
    const bool written = WriteXmlPieces(root, DefaultWriteOptions, pieceUnits, [&](std::wstring_view piece) {
        converter.Append(piece, bytes);
        return encodeAndPut();
    });
    if (!written) return false;
    // The converter is finished before the encoder, because bytes it still releases must pass
    // through the encoder before the last group is padded.
    converter.Finish(bytes);
    if (!encodeAndPut()) return false;
    encoder.Finish(symbols);
    symbols += '\0';  // the trailing NUL is part of the file
    return put(symbols);
}

bool XML_Save(const std::wstring& path, const XmlNode& root) {
    AtomicFileWriter file;
    // Commit is reached only when the open and every write succeeded.
    const bool saved = file.Open(path) &&
                       WriteStoredDocument(root, [&file](std::string_view bytes) {
                           return file.Write(bytes.data(), bytes.size());
                       }) &&
                       file.Commit();
    if (!saved) WriteLog(L"[XML_Save][ERROR] %ls write error\n", path.c_str());
    return saved;
}

bool ParseStoredDocument(std::string_view file, XmlNode& root, StoredText text) {
    return ParseCp949(DecodeSymbols(UpToFirstNul(file)), root, text);
}

bool XML_Load(const std::wstring& path, XmlNode& root, StoredText text) {
    std::string file;
    if (!ReadWholeFile(path, file)) return false;
    if (!ParseStoredDocument(file, root, text)) {
        WriteLog(L"[XML_Load]Data 파일 읽기 실패 (%ls)", path.c_str());
        return false;
    }
    return true;
}

bool XML_Load_Plain(const std::wstring& path, XmlNode& root) {
    std::string file;
    if (!ReadWholeFile(path, file)) return false;
    if (!ParseCp949(file, root)) {
        WriteLog(L"[XML_Load_Plain]Data 파일 읽기 실패 (%ls)", path.c_str());
        return false;
    }
    return true;
}

bool LoadEncodedText(std::wstring_view text, XmlNode& root) {
    const std::string symbols = WideToCp949(text);
    return ParseCp949(DecodeSymbols(symbols), root);
}

// The view that UpToFirstNul returns points into the temporary decoded string, which lives until
// the end of this full expression; keeping the view in a variable would leave it dangling.
std::wstring DecodeEncodedText(std::wstring_view text) {
    return Cp949ToWide(UpToFirstNul(DecodeSymbols(WideToCp949(text))));
}

std::wstring EncodeName(std::wstring_view name) {
    const std::string bytes = WideToAnsi(name);
    std::string symbols;
    // A failed encoding gives an empty name. Symbols are ASCII, so widening them one char at a
    // time is exact.
    if (!Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), symbols)) return {};
    return std::wstring(symbols.begin(), symbols.end());
}

}  // namespace common

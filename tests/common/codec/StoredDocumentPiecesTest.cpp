// The save writes a document a piece at a time; the file must be the very bytes the whole-text
// save (text, code page 949, symbols, one write) stored, wherever the pieces happen to break.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "common/codec/StoredDocument.h"
#include "common/codec/SymbolCodec.h"
#include "common/io/FileSystem.h"
#include "common/io/WriteFault.h"
#include "common/log/Log.h"
#include "common/text/Cp949Pieces.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using ::testing::ElementsAre;
using common::DefaultWriteOptions;
using common::Encode;
using common::ReadWholeFile;
using common::ScopedWriteFault;
using common::SetLogSink;
using common::SymbolEncoder;
using common::WidePiecesToCp949;
using common::WideToCp949;
using common::WriteStoredDocument;
using common::XML_Save;
using common::XmlAttr;
using common::XmlNode;
using common::kStoredDocumentPieceUnits;

namespace {

// The reference result, built in memory in one go: XML text, then code page bytes, then symbols.
// The size + 1 takes in the string's own terminator, because the stored file ends with a NUL.
std::string WholeTextFile(const XmlNode& root) {
    const std::string bytes = WideToCp949(root.GetXml(DefaultWriteOptions));
    std::string symbols;
    EXPECT_TRUE(Encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), symbols));
    return std::string(symbols.c_str(), symbols.size() + 1);
}

// Gathers what the writer hands to its callback. Returning true tells it to go on, and pieceUnits
// sets how many UTF-16 units go into a piece.
std::string PieceWiseFile(const XmlNode& root, std::size_t pieceUnits) {
    std::string file;
    EXPECT_TRUE(WriteStoredDocument(root, [&file](std::string_view bytes) {
        file += bytes;
        return true;
    }, pieceUnits));
    return file;
}

void FillDocument(XmlNode& root, const std::wstring& value, const std::wstring& attribute = L"") {
    root.name = L"PackageList";
    XmlNode* package = root.AppendChild(L"PACKAGE", L"");
    XmlNode* name = package->AppendChild(L"PACKAGENAME", value);
    // The attribute is optional and carries a pointer to the element that owns it, so it is made
    // only once the element exists.
    if (!attribute.empty()) name->attributes.push_back(std::make_unique<XmlAttr>(XmlAttr{L"note", attribute, name}));
    package->AppendChild(L"ACTIVE", L"1");
}

// Each font has Korean text, which takes two bytes a character, and a path with backslashes and an
// ampersand, which need escaping. With thousands of them, piece borders fall inside many of these.
void FillLibrary(XmlNode& root, int fonts) {
    root.name = L"PackageList";
    for (int i = 0; i < fonts; ++i) {
        XmlNode* font = root.AppendChild(L"FONT", L"");
        font->AppendChild(L"FONTNAME", L"나눔명조 옛한글 " + std::to_wstring(i));
        font->AppendChild(L"FILENAME", L"C:\\Fonts\\Nanum&" + std::to_wstring(i) + L".ttf");
    }
}

// The tree is filled by a function rather than stored, so each case starts from a fresh root.
struct TreeCase {
    const char* what;
    std::function<void(XmlNode&)> fill;
};

const TreeCase kTrees[] = {
    {"an empty node", [](XmlNode&) {}},
    {"one empty element", [](XmlNode& root) { root.name = L"PackageList"; }},
    {"a run of Korean characters",
     [](XmlNode& root) { FillDocument(root, L"나눔고딕 나눔명조 나눔바른고딕 본고딕 한글"); }},
    {"references and doubled escapes",
     [](XmlNode& root) { FillDocument(root, L"a&b<c>\"d'\\\\e\\", L"&amp;\\<\""); }},
    // UTF-16 units as the program holds them, whatever the width of wchar_t.
    {"surrogate pairs, a lone high one, characters the code page lacks",
     [](XmlNode& root) {
         // With a piece size of 1 the halves 0xD83D and 0xDE00 arrive in different pieces and must
         // still be converted as one character. The 0xD83D before b has no partner and must not
         // swallow the b.
         FillDocument(root, std::wstring{L'가', 0xD83D, 0xDE00, L'a', 0xD83D, L'b', 0xD840, 0xDC00, 0x00E9, L'나'});
     }},
    {"a library of many pieces", [](XmlNode& root) { FillLibrary(root, 3000); }},
};

TEST(StoredDocumentPieces, EveryPieceSizeStoresTheBytesOfTheWholeTextSave) {
    for (const TreeCase& tree : kTrees) {
        SCOPED_TRACE(tree.what);
        XmlNode root;
        tree.fill(root);
        const std::string expected = WholeTextFile(root);
        // Piece sizes count UTF-16 units of the XML text, not bytes of the file, so the sizes
        // around the end are taken from the text's length.
        const std::size_t units = root.GetXml(DefaultWriteOptions).size();
        // Small sizes break the text at nearly every place. The sizes units and units + 1 put the
        // whole text into one piece, exactly full or with room left.
        std::vector<std::size_t> sizes = {1, 2, 3, 4, 5, 7, 13, 64, units, units + 1, kStoredDocumentPieceUnits};
        // This size leaves a single unit for the last piece. The guard keeps units - 1 from being
        // 0, or from wrapping round when there is no text.
        if (units > 1) sizes.push_back(units - 1);
        // The 3000-font library takes this shorter list, since each size writes the whole document
        // again.
        if (units > 100000) sizes = {1, 3, 4096, 4099, units - 1, units, kStoredDocumentPieceUnits};
        for (std::size_t size : sizes) {
            SCOPED_TRACE(size);
            EXPECT_EQ(PieceWiseFile(root, size), expected);
        }
        // The file XML_Save writes is the same.
        ScratchFolder folder;
        const std::wstring path = folder.File(L"Package.dat");
        ASSERT_TRUE(XML_Save(path, root));
        // Read back as raw bytes and not parsed, so even a difference that loads as the same tree
        // would show.
        std::string stored;
        ASSERT_TRUE(ReadWholeFile(path, stored));
        EXPECT_EQ(stored, expected);
    }
}

// The encoder's groups of 3 bytes and the code page's pairs, split at every point.
TEST(StoredDocumentPieces, EncoderAndConverterCarryWhatASplitLeavesOpen) {
    const std::string bytes = "\x00\xFF\x80\x7Fplain\xB0\xA1\x0A";
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        std::string whole;
        ASSERT_TRUE(Encode(data, length, whole));
        for (std::size_t split = 0; split <= length; ++split) {
            SymbolEncoder encoder;
            std::string symbols;
            encoder.Append(data, split, symbols);
            encoder.Append(data + split, length - split, symbols);
            encoder.Finish(symbols);
            EXPECT_EQ(symbols, whole) << length << " split at " << split;
        }
    }
    // Nine units: two surrogate pairs, a lone high surrogate before b and another at the very end.
    // Split at 2, the first call ends with 0xD83D and the second begins with 0xDE00.
    const std::wstring text{L'가', 0xD83D, 0xDE00, 0xD83D, L'b', 0xDBFF, 0xDFFF, L'a', 0xD800};
    const std::string whole = WideToCp949(text);
    for (std::size_t split = 0; split <= text.size(); ++split) {
        WidePiecesToCp949 converter;
        std::string converted;
        converter.Append(std::wstring_view(text).substr(0, split), converted);
        converter.Append(std::wstring_view(text).substr(split), converted);
        // Needed for the last unit: 0xD800 might still be the start of a pair, and only Finish
        // tells the converter that nothing follows.
        converter.Finish(converted);
        EXPECT_EQ(converted, whole) << "split at " << split;
    }
}

// The test fault counts the bytes of the whole file, not of each piece written.
TEST(StoredDocumentPieces, FaultPartWayThroughALargeSaveKeepsThePreviousDocument) {
    std::vector<std::wstring> logged;
    // Static, so the lambda can use it without a capture and still be passed as a plain function.
    static std::vector<std::wstring>* sink = nullptr;
    sink = &logged;
    SetLogSink([](std::wstring_view line) { sink->emplace_back(line); });
    ScratchFolder folder;
    const std::wstring path = folder.File(L"Package.dat");
    XmlNode previous;
    FillDocument(previous, L"previous");
    ASSERT_TRUE(XML_Save(path, previous));
    XmlNode next;
    FillLibrary(next, 3000);
    const std::string nextFile = WholeTextFile(next);
    // Makes sure the save takes several pieces, so that earlier ones have been written when the
    // fault comes.
    ASSERT_GT(nextFile.size(), 2 * kStoredDocumentPieceUnits);
    {
        // The limit is one byte short of the file, so the failure comes at the very end. A fault
        // that counted each piece afresh would never reach this limit.
        ScopedWriteFault fault(nextFile.size() - 1);
        EXPECT_FALSE(XML_Save(path, next));
    }
    // Taken away before the checks, because sink points at a local vector.
    SetLogSink(nullptr);
    // One failed save gives one line, however many pieces were written before it.
    EXPECT_THAT(logged, ElementsAre(L"[XML_Save][ERROR] " + path + L" write error\n"));
    std::string stored;
    ASSERT_TRUE(ReadWholeFile(path, stored));
    EXPECT_EQ(stored, WholeTextFile(previous));
    // The part-written new file must be gone as well, leaving only the old document.
    EXPECT_THAT(folder.Names(), ElementsAre(L"Package.dat"));
}

}  // namespace

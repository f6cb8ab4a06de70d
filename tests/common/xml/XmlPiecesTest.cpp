/*
 * Checks that WriteXmlPieces hands a sink the same text that GetXml returns, cut into pieces of a
 * given size. The sink's return value steers the write: true asks for the next piece, and false
 * ends it and makes the call return false.
 */
#include "common/xml/XmlPieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/xml/XmlNode.h"

using common::WriteXmlPieces;
using common::XmlNode;
using common::XmlWriteOptions;

namespace {

void FillCatalogue(XmlNode& root, int fonts) {
    root.name = L"PackageList";
    for (int i = 0; i < fonts; ++i) {
        XmlNode* font = root.AppendChild(L"FONT", L"");
        font->AppendChild(L"NAME", L"나눔고딕 " + std::to_wstring(i) + L" & <Bold>");
        font->AppendChild(L"PATH", L"C:\\Fonts\\" + std::to_wstring(i) + L".ttf");
    }
}

// Every piece but the last has the size asked for, and together they are GetXml's text.
TEST(XmlPieces, PiecesOfOneSizeMakeUpTheWholeText) {
    XmlNode root;
    FillCatalogue(root, 40);
    const std::wstring whole = root.GetXml();
    // The sizes around whole.size() test the border between one piece and two.
    for (std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{100}, whole.size() - 1, whole.size(),
                             whole.size() + 1, std::size_t{1} << 20}) {
        SCOPED_TRACE(size);
        std::vector<std::wstring> pieces;
        XmlWriteOptions options;
        ASSERT_TRUE(WriteXmlPieces(root, options, size, [&](std::wstring_view piece) {
            // Copied into a string, because the view does not own its characters.
            pieces.emplace_back(piece);
            return true;
        }));
        // Division rounded up: 10 characters in pieces of 7 give (10 + 6) / 7 = 2.
        ASSERT_EQ(pieces.size(), (whole.size() + size - 1) / size);
        std::wstring joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i + 1 < pieces.size()) {
                EXPECT_EQ(pieces[i].size(), size);
            }
            joined += pieces[i];
        }
        EXPECT_EQ(joined, whole);
        EXPECT_EQ(options.indentDepth, 0);
    }
}

TEST(XmlPieces, SinkThatRefusesStopsTheWrite) {
    XmlNode root;
    FillCatalogue(root, 40);
    for (int accepted : {0, 1, 5}) {
        SCOPED_TRACE(accepted);
        int calls = 0;
        XmlWriteOptions options;
        // With accepted = 1 the first call returns true and the second false, so calls ends at 2.
        // The refused call is counted, and none may follow it.
        EXPECT_FALSE(WriteXmlPieces(root, options, 64, [&](std::wstring_view) { return calls++ < accepted; }));
        EXPECT_EQ(calls, accepted + 1);
    }
}

}  // namespace

// The account's catalogue: filling the font map, saving and loading the document, session values.
#include <gtest/gtest.h>

#include "tests/library/LibraryTestSupport.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/CatalogueRefresh.h"
#include "Glyphard/library/SessionElements.h"

using glyphard::library::AppendSessionElements;
using glyphard::library::CPackage;
using glyphard::library::CPiece;
using glyphard::library::CatalogueSessionValues;
using glyphard::library::FontMap;
using glyphard::library::LibrarySaveResult;
using glyphard::library::SaveFontInfo;
using glyphard::library::SaveOutcome;
using glyphard::library::_FontInfo;

using common::JoinPath;
using common::XmlNode;

using library_test::FontFiles;
using library_test::LoadDocument;
using library_test::LogCapture;
using library_test::ParseXml;
using library_test::SaveDocument;
using library_test::TempFolder;
using library_test::ValueAt;

namespace {

// The same group, package and file twice (the later entry has other values), a second group
// with the package element spelled in lower case, and a child of GROUPLIST that is no GROUP.
const wchar_t kCatalogue[] = LR"(<CATALOG><GROUPLIST>
<GROUP><GroupName>G</GroupName>
  <PACKAGE><PACKAGENAME>P</PACKAGENAME><FONTLIST>
    <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>dup.ttf</FILENAME><FONTNAME>First</FONTNAME></FONTFILE>
    <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>dup.ttf</FILENAME><FONTNAME>Second</FONTNAME></FONTFILE>
  </FONTLIST></PACKAGE></GROUP>
<GROUP><GroupName>H</GroupName>
  <package><PACKAGENAME>Q</PACKAGENAME><fontlist>
    <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>q.otf</FILENAME></FONTFILE>
  </fontlist></package></GROUP>
<NOTAGROUP><PACKAGE><PACKAGENAME>Z</PACKAGENAME><FONTLIST><FONTFILE><FILENAME>z.otf</FILENAME></FONTFILE></FONTLIST></PACKAGE></NOTAGROUP>
</GROUPLIST></CATALOG>)";

}  // namespace

// A key is group name, package name and file name joined by dots, so the two dup.ttf entries share
// one, and the later record replaces the earlier as a whole, FONTNAME included. The lower-case
// package is read too, while z.otf is ignored because its parent is no GROUP.
TEST(Catalogue, SaveFontInfoKeysEveryFontAndTheLaterDuplicateWins) {
    auto root = ParseXml(kCatalogue);
    FontMap fonts;
    int pumped = 0;
    ASSERT_TRUE(SaveFontInfo(*root, fonts, [&pumped] { ++pumped; }));
    EXPECT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts.at(L"G.P.dup.ttf").FONTNAME, L"Second");
    EXPECT_EQ(fonts.at(L"G.P.dup.ttf").ACTIVE, L"0");
    EXPECT_EQ(fonts.count(L"H.Q.q.otf"), 1u);
    // The callback counts font elements, not keys: two for dup.ttf and one for q.otf make 3,
    // though the map holds 2 entries.
    EXPECT_EQ(pumped, 3);  // once after each font
}

TEST(Catalogue, SaveFontInfoWithoutGroupListLogsAndDoesNothing) {
    // A GROUP directly below the root does not count; groups are looked for only inside GROUPLIST.
    auto root = ParseXml(L"<CATALOG><GROUP/></CATALOG>");
    FontMap fonts;
    LogCapture log;
    EXPECT_FALSE(SaveFontInfo(*root, fonts));
    EXPECT_TRUE(fonts.empty());
    EXPECT_TRUE(log.Contains(L"[CPiece::SaveFontInfo] pGroupList is NULL\n"));
}

// After loading, the map has one entry for both dup.ttf elements. SaveXML looks up each element's
// key and writes ACTIVE back, so one change in the map reaches both elements of the document.
TEST(Catalogue, SaveXmlGivesDuplicateEntriesTheSameActiveValue) {
    TempFolder folder;
    CPiece piece;
    piece.SetCataloguePath(folder.Path(), L"user");
    EXPECT_EQ(piece.m_cataloguePath, JoinPath(folder.Path(), L"user.info"));
    SaveDocument(piece.m_cataloguePath, kCatalogue);
    ASSERT_TRUE(piece.LoadCatalogueOffline());
    ASSERT_TRUE(piece.IsCatalogueLoaded());

    // The load must come first: it fills the map, and at() throws for a key that is not there. The
    // value was 0, taken from the later entry.
    piece.m_mPieceFontActive.at(L"G.P.dup.ttf").ACTIVE = L"1";
    ASSERT_EQ(piece.SaveXML(), SaveOutcome::kSaved);

    auto saved = LoadDocument(piece.m_cataloguePath);
    std::vector<XmlNode*> fonts = FontFiles(*saved);
    // Four elements, not three: z.otf outside the groups never enters the map, but saving keeps it
    // in the document.
    ASSERT_EQ(fonts.size(), 4u);
    EXPECT_EQ(ValueAt(*fonts[0], {L"ACTIVE"}), L"1");
    EXPECT_EQ(ValueAt(*fonts[1], {L"ACTIVE"}), L"1");
    EXPECT_EQ(ValueAt(*fonts[1], {L"FONTNAME"}), L"Second");  // other values stay as they were
    EXPECT_EQ(ValueAt(*fonts[2], {L"ACTIVE"}), L"0");
}

TEST(Catalogue, SaveXmlWithAnEmptyMapLogsAndWritesNothing) {
    TempFolder folder;
    CPiece piece;
    piece.SetCataloguePath(folder.Path(), L"user");
    // Loading the tree directly does not fill the map. This is the state SaveXML must refuse,
    // writing no file, although a catalogue tree is present.
    piece.m_catalogueRoot.Load(L"<CATALOG><GROUPLIST/></CATALOG>");
    LogCapture log;
    EXPECT_EQ(piece.SaveXML(), SaveOutcome::kNothingToSave);
    EXPECT_TRUE(log.Contains(L"[ERROR][CPiece::SaveXML] m_mPieceFontActive is Empty\n"));
    EXPECT_FALSE(folder.Exists(L"user.info"));
}

TEST(Catalogue, OfflineLoadOfAMissingOrDamagedDocumentLeavesTheCatalogueEmpty) {
    TempFolder folder;
    folder.WriteText(L"damaged.info", "<CATALOG><GROUPLIST>");  // plain text is not an encoded document
    for (const wchar_t* user : {L"missing", L"damaged"}) {
        CPiece piece;
        // An entry planted before the load. Even a failed load must clear it, or fonts of an
        // earlier catalogue would stay in the map under the new path.
        piece.m_mPieceFontActive[L"old.key"] = _FontInfo();
        piece.SetCataloguePath(folder.Path(), user);
        EXPECT_FALSE(piece.LoadCatalogueOffline());
        EXPECT_TRUE(piece.m_mPieceFontActive.empty());
        EXPECT_FALSE(piece.IsCatalogueLoaded());
        EXPECT_TRUE(piece.m_catalogueRoot.children.empty());
    }
}

// Whether a catalogue counts as loaded depends on its tree, not on the map. In the first half the
// map has an entry but the tree is empty, so no document is written, and Saved() is still true
// because no document failed.
TEST(Catalogue, SaveLibraryWritesTheCatalogueOnlyWhenOneIsLoaded) {
    TempFolder folder;
    CPackage library;
    library.m_piece.SetCataloguePath(folder.Path(), L"user");
    library.m_piece.m_mPieceFontActive[L"G.P.dup.ttf"] = _FontInfo();
    EXPECT_TRUE(library.SaveLibrary().Saved());
    EXPECT_FALSE(folder.Exists(L"user.info"));

    // With the tree in place, the entry already in the map is enough for the save to write the
    // document.
    library.m_piece.m_catalogueRoot.Load(kCatalogue);
    EXPECT_TRUE(library.SaveLibrary().Saved());
    EXPECT_TRUE(folder.Exists(L"user.info"));
}

// An account whose catalogue has groups but no fonts has nothing to save: no failure, so the
// deferred save is not tried again and again.
TEST(Catalogue, AnEmptyCatalogueIsNoFailureAndAFailedWriteNamesItsDocument) {
    TempFolder folder;
    CPackage library;
    library.m_piece.SetCataloguePath(folder.Path(), L"user");
    library.m_piece.m_catalogueRoot.Load(L"<CATALOG><GROUPLIST><GROUP><GroupName>G</GroupName></GROUP></GROUPLIST></CATALOG>");
    ASSERT_TRUE(library.m_piece.IsCatalogueLoaded());
    // The map is empty, so there is nothing to save; SaveLibrary counts that outcome as success
    // and leaves the folder without a document.
    EXPECT_TRUE(library.SaveLibrary().Saved());
    EXPECT_FALSE(folder.Exists(L"user.info"));

    library.m_piece.m_catalogueRoot.Load(kCatalogue);
    // The map needs an entry before the failing save. With an empty map there would be nothing to
    // write, and the bad path would never be tried.
    library.m_piece.m_mPieceFontActive[L"G.P.dup.ttf"] = _FontInfo();
    // The folder in this path does not exist and saving does not create it, so the write itself
    // fails.
    library.m_piece.SetCataloguePath(folder.Path() + L"\\no such folder", L"user");
    const LibrarySaveResult result = library.SaveLibrary();
    EXPECT_FALSE(result.Saved());
    // The failed document is named by its full path, exactly once.
    EXPECT_EQ(result.failedDocuments, std::vector<std::wstring>{library.m_piece.m_cataloguePath});
}

TEST(Catalogue, SessionElementsAreAppendedInTheirOrderAfterTheCatalogue) {
    auto root = ParseXml(L"<CATALOG><GROUPLIST/></CATALOG>");
    CatalogueSessionValues values;
    // The password arrives already protected and lands unchanged in the Password element; the
    // append step does no protecting of its own.
    values.protectedPassword = L"cHJvdGVjdGVk";
    values.index = L"42";
    values.sessionId = L"S";
    values.localYN = L"N";
    values.mType = L"M";
    values.popupYN = L"N";
    values.fontsfolderYN = L"Y";
    LogCapture log;
    AppendSessionElements(*root, values);
    // Appending a full set of values writes no log line.
    EXPECT_TRUE(log.Lines().empty());

    std::vector<std::wstring> names;
    std::vector<std::wstring> texts;
    // Names and texts are gathered in child order, so the two comparisons fix the sequence and
    // also show that no further element was added. GROUPLIST stays first.
    for (const auto& child : root->children) {
        names.push_back(child->name);
        texts.push_back(child->value);
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"GROUPLIST", L"Password", L"INDEX", L"SESSIONID", L"LocalYN",
                                                L"MType", L"PopupYN", L"FontsfolderYN"}));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"", L"cHJvdGVjdGVk", L"42", L"S", L"N", L"M", L"N", L"Y"}));
}

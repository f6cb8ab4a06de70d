// The font tables: routing, the active flag and keeping copies of one font consistent.
#include <gtest/gtest.h>

#include "Glyphard/library/CPackage.h"

using glyphard::library::CPackage;
using glyphard::library::LoadedFontRow;
using glyphard::library::MakeFontKey;
using glyphard::library::_FontInfo;

namespace {

// Sets the local flag from the exact group name, so a name in other letter case gives a record
// that is not local. A font starts switched off unless a test says otherwise.
_FontInfo Font(const std::wstring& group, const std::wstring& package, const std::wstring& file,
               const std::wstring& face = L"", const std::wstring& active = L"0") {
    _FontInfo font;
    font.GroupName = group;
    font.IsLocalPackage = group == L"LOCAL_PACKAGE";
    font.PACKAGENAME = package;
    font.FILENAME = file;
    font.FONTNAME = face;
    font.ACTIVE = active;
    return font;
}

}  // namespace

TEST(LibraryModel, StoresByFlagAndLooksUpByGroupName) {
    CPackage library;
    _FontInfo local = Font(L"LOCAL_PACKAGE", L"P", L"a.ttf");
    _FontInfo online = Font(L"G", L"P", L"a.ttf");
    library.PutFont(local);
    library.PutFont(online);
    // The key joins group, package and file name with dots. The two records differ only in their
    // group and still land in different maps.
    EXPECT_EQ(library.m_mPackageFont.count(L"LOCAL_PACKAGE.P.a.ttf"), 1u);
    EXPECT_EQ(library.m_piece.m_mPieceFontActive.count(L"G.P.a.ttf"), 1u);

    _FontInfo found;
    EXPECT_TRUE(library.FindFont(local, found));
    EXPECT_TRUE(library.FindFont(online, found));

    library.SetActive(online, L"1");
    EXPECT_EQ(library.GetActive(online), L"1");
    EXPECT_EQ(library.GetActive(local), L"0");
    // An unknown font gives an empty string, which is distinct from the "0" of a font that is
    // switched off.
    EXPECT_EQ(library.GetActive(Font(L"G", L"P", L"unknown.ttf")), L"");
}

TEST(LibraryModel, GroupNameDifferingOnlyInCaseIsStoredInTheCatalogueButLookedUpInThePackages) {
    CPackage library;
    _FontInfo odd = Font(L"local_package", L"P", L"a.ttf");
    // Storing goes by this flag, while lookup and SetActive go by the group name in any letter
    // case. The two ways disagree for this record.
    odd.IsLocalPackage = false;  // read from a catalogue GROUP
    library.PutFont(odd);
    EXPECT_EQ(library.m_piece.m_mPieceFontActive.size(), 1u);
    EXPECT_TRUE(library.m_mPackageFont.empty());

    _FontInfo found;
    EXPECT_FALSE(library.FindFont(odd, found));  // the lookup goes to the package map
    library.SetActive(odd, L"1");
    // The package map held no such record, so SetActive added one there, and the catalogue's copy
    // keeps its "0".
    EXPECT_EQ(library.m_mPackageFont.at(L"local_package.P.a.ttf").ACTIVE, L"1");
    EXPECT_EQ(library.m_piece.m_mPieceFontActive.at(L"local_package.P.a.ttf").ACTIVE, L"0");
}

TEST(LibraryModel, SetActiveOnAnUnstoredRecordAddsOneWithOnlyTheFlag) {
    CPackage library;
    library.SetActive(Font(L"LOCAL_PACKAGE", L"P", L"new.otf", L"Face"), L"1");
    const _FontInfo& stored = library.m_mPackageFont.at(L"LOCAL_PACKAGE.P.new.otf");
    EXPECT_EQ(stored.ACTIVE, L"1");
    // The file name is part of the key but is not copied into the new record, so the key cannot be
    // formed again from the stored fields.
    EXPECT_EQ(stored.FILENAME, L"");
}

TEST(LibraryModel, PropagateActiveFollowsTheSameFileAndTheSameFace) {
    // A stored font follows when it has the same file name in any package, or the same face within
    // the same package. File names are compared with their letter case.
    struct Case {
        const char* what;
        _FontInfo stored;
        bool follows;
    };
    const _FontInfo switched = Font(L"LOCAL_PACKAGE", L"P1", L"face.otf", L"Face");
    const Case cases[] = {
        {"same file in another package", Font(L"LOCAL_PACKAGE", L"P2", L"face.otf", L"Other"), true},
        {"TTF of the same face in the same package", Font(L"LOCAL_PACKAGE", L"P1", L"face.ttf", L"Face"), true},
        {"the switched font itself", Font(L"LOCAL_PACKAGE", L"P1", L"face.otf", L"Face"), true},
        {"another face in the same package", Font(L"LOCAL_PACKAGE", L"P1", L"other.otf", L"Other"), false},
        {"same face in another package", Font(L"LOCAL_PACKAGE", L"P2", L"x.otf", L"Face"), false},
        {"file name differing in case", Font(L"LOCAL_PACKAGE", L"P2", L"FACE.otf", L"Face"), false},
    };
    for (bool on : {true, false}) {
        CPackage library;
        for (const Case& c : cases) {
            _FontInfo stored = c.stored;
            // Each record starts in the state opposite to the switch, so a font that follows has
            // to change visibly.
            stored.ACTIVE = on ? L"0" : L"1";
            library.PutFont(stored);
        }
        library.PropagateActive(switched, on);
        for (const Case& c : cases) {
            // Switching on, a follower becomes "1" and the others keep "0". Switching off, a
            // follower becomes "0" and the others keep their starting "1".
            std::wstring expected = (c.follows == on) ? L"1" : L"0";
            // face.otf and FACE.otf of P2 expect different flags, so their keys must stay two
            // separate records.
            EXPECT_EQ(library.m_mPackageFont.at(MakeFontKey(c.stored)).ACTIVE, expected) << c.what << " on=" << on;
        }
    }
}

TEST(LibraryModel, PropagateActiveLeavesTheCatalogueAlone) {
    CPackage library;
    // The file name and face match the switched font, so only its place in the catalogue map keeps
    // it from following.
    library.PutFont(Font(L"G", L"P2", L"face.otf", L"Face", L"0"));
    library.PropagateActive(Font(L"LOCAL_PACKAGE", L"P1", L"face.otf", L"Face"), true);
    EXPECT_EQ(library.m_piece.m_mPieceFontActive.at(L"G.P2.face.otf").ACTIVE, L"0");
}

TEST(LibraryModel, LoadedFontRowsKeepTheirColumnsAndTheFlagOfTheirTime) {
    CPackage library;
    _FontInfo font = Font(L"G", L"P", L"a.ttf", L"Face", L"1");
    font.FILESIZE = L"size";
    font.VERSION = L"ver";
    font.FILEPATH = L"path";
    font.BUYDATE = L"buy";
    font.KIND = L"TTF";
    library.AppendLoadedFont(font);
    // A row is a copy: changing the record afterwards must not reach the first row. The second
    // append adds another row for the same font and does not replace the first.
    font.ACTIVE = L"0";
    library.AppendLoadedFont(font);
    ASSERT_EQ(library.LoadedFontTable.size(), 2u);
    // Callers read the columns by position, as the check of index 2 for the active flag does, so
    // their order must not change.
    LoadedFontRow expected = {L"G", L"size", L"1", L"a.ttf", L"Face", L"ver", L"path", L"buy", L"P", L"TTF"};
    EXPECT_EQ(library.LoadedFontTable[0], expected);
    EXPECT_EQ(library.LoadedFontTable[1][2], L"0");
}

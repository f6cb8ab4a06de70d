// The folders of the library and the rule that finds a stored font file.
#include <gtest/gtest.h>

#include "tests/library/LibraryTestSupport.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/LibraryFolders.h"

using glyphard::library::FindStoredFontFile;
using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;
using glyphard::library::StoredFileAlternativeName;
using glyphard::library::_FontInfo;

using common::EncodeName;
using common::JoinPath;

using library_test::TempFolder;
using library_test::WriteFileAt;

// Checks how a font's place on disk is worked out: first the alternative file name, then the
// folder layout, then the lookup that joins the two. The lookup tests work in a temporary folder
// and add one file at a time, asking again after each, so an expectation depends on all the writes
// before it. A lookup that finds no file still answers with the path where the file belongs. An
// empty path means that the name was turned down.
TEST(StoredFileRule, TrueTypeFilesGetTmpInPlaceOfEveryLowerCaseTtf) {
    struct Case {
        const wchar_t* file;
        const wchar_t* stored;
    };
    // Two conditions act in turn. The name must end in .ttf in any case, then each lower-case
    // "ttf" in the whole name is replaced: "ttfont.ttf" changes twice, while "a.Ttf" passes the
    // first test but has nothing to replace.
    const Case cases[] = {
        {L"a.ttf", L"a.tmp"},
        {L"ttfont.ttf", L"tmpont.tmp"},
        {L"ttfont.TTF", L"tmpont.TTF"},  // the extension is tested in upper case, the text replaced in lower case
        {L"A.TTF", L"A.TTF"},
        {L"a.Ttf", L"a.Ttf"},
        {L"ttf.otf", L"ttf.otf"},
        {L"a.ttf.otf", L"a.ttf.otf"},
        {L"a.ttc", L"a.ttc"},
        {L"ttf", L"ttf"},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(StoredFileAlternativeName(c.file), c.stored) << c.file;
}

TEST(StoredFileRule, FolderLayout) {
    LibraryFolders folders = MakeLibraryFolders(L"C:\\Data");
    EXPECT_EQ(folders.packageBase, L"C:\\Data\\GH");
    EXPECT_EQ(folders.packageStore, L"C:\\Data\\GH\\TTE");
    EXPECT_EQ(folders.packageFallbackStore, L"C:\\Data\\GH\\fonts");
    // The expected value goes through EncodeName too, so this pins which name is encoded and not
    // the encoded text.
    EXPECT_EQ(folders.catalogueBase, L"C:\\Data\\" + EncodeName(L"Hanvara Piece Font Folder"));
    EXPECT_EQ(folders.catalogueStore, folders.catalogueBase + L"\\" + EncodeName(L"Encoded Piece Font Folder"));
    EXPECT_EQ(folders.oldCatalogueParent, L"C:\\Data\\GH2");
    EXPECT_EQ(folders.oldCatalogueStore, L"C:\\Data\\GH2\\TTE");
    // Alone among these paths it ends in a separator, so a file name can be appended directly.
    EXPECT_EQ(folders.downloadFolder, L"C:\\Data\\GH\\download\\");
}

namespace {

struct StoreFixture {
    // Must stay declared before folders, whose initialiser reads its path; members are initialised
    // in declaration order.
    TempFolder temp;
    LibraryFolders folders = MakeLibraryFolders(temp.Path());

    static _FontInfo Font(bool package, const wchar_t* file) {
        _FontInfo font;
        font.IsLocalPackage = package;
        font.GroupName = package ? L"LOCAL_PACKAGE" : L"G";
        font.FILENAME = file;
        return font;
    }
};

}  // namespace

TEST(StoredFileRule, CatalogueFontTriesTheStoredNameFirstAndFallsBackToIt) {
    StoreFixture f;
    const std::wstring stored = JoinPath(f.folders.catalogueStore, L"a.tmp");
    const std::wstring original = JoinPath(f.folders.catalogueStore, L"a.ttf");
    _FontInfo font = StoreFixture::Font(false, L"a.ttf");

    EXPECT_EQ(FindStoredFontFile(f.folders, font), stored);  // nothing there: where to put it
    WriteFileAt(original);
    EXPECT_EQ(FindStoredFontFile(f.folders, font), original);
    WriteFileAt(stored);
    EXPECT_EQ(FindStoredFontFile(f.folders, font), stored);
    // The package store is no place for catalogue fonts.
    WriteFileAt(JoinPath(f.folders.packageStore, L"b.otf"));
    // The file exists only in the package store, yet the answer is the empty catalogue store.
    EXPECT_EQ(FindStoredFontFile(f.folders, StoreFixture::Font(false, L"b.otf")),
              JoinPath(f.folders.catalogueStore, L"b.otf"));
}

TEST(StoredFileRule, PackageFontSearchesTheStoreThenTheFallbackStore) {
    StoreFixture f;
    _FontInfo font = StoreFixture::Font(true, L"a.ttf");
    // With no file anywhere, the fallback store is where a package font belongs.
    EXPECT_EQ(FindStoredFontFile(f.folders, font), JoinPath(f.folders.packageFallbackStore, L"a.tmp"));

    WriteFileAt(JoinPath(f.folders.packageFallbackStore, L"a.ttf"));
    EXPECT_EQ(FindStoredFontFile(f.folders, font), JoinPath(f.folders.packageFallbackStore, L"a.ttf"));
    WriteFileAt(JoinPath(f.folders.packageFallbackStore, L"a.tmp"));
    EXPECT_EQ(FindStoredFontFile(f.folders, font), JoinPath(f.folders.packageFallbackStore, L"a.tmp"));
    WriteFileAt(JoinPath(f.folders.packageStore, L"a.ttf"));
    // The folder outranks the name: a.ttf in the store beats a.tmp in the fallback store.
    EXPECT_EQ(FindStoredFontFile(f.folders, font), JoinPath(f.folders.packageStore, L"a.ttf"));
    WriteFileAt(JoinPath(f.folders.packageStore, L"a.tmp"));
    EXPECT_EQ(FindStoredFontFile(f.folders, font), JoinPath(f.folders.packageStore, L"a.tmp"));
}

TEST(StoredFileRule, NamesThatAreNoBareFileNameGiveNoPath) {
    StoreFixture f;
    for (const wchar_t* name : {L"..\\a.ttf", L"sub/a.ttf", L"C:a.ttf", L"..", L".", L""}) {
        EXPECT_EQ(FindStoredFontFile(f.folders, StoreFixture::Font(false, name)), L"") << name;
        EXPECT_EQ(FindStoredFontFile(f.folders, StoreFixture::Font(true, name)), L"") << name;
    }
    // Two dots inside a name are harmless; only a name that is nothing but dots is turned down
    // above.
    EXPECT_NE(FindStoredFontFile(f.folders, StoreFixture::Font(false, L"a..b.ttf")), L"");
}

// The package document: when it counts as present, and saving the ACTIVE flags into it.
#include <gtest/gtest.h>

#include "tests/library/LibraryTestSupport.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/FontRecordReader.h"

using glyphard::library::CPackage;
using glyphard::library::ReadPackageFonts;
using glyphard::library::SaveOutcome;
using glyphard::library::_FontInfo;

using common::JoinPath;
using common::XmlFindChild;
using common::XmlNode;

using library_test::FontFiles;
using library_test::LoadDocument;
using library_test::LogCapture;
using library_test::ParseXml;
using library_test::SaveDocument;
using library_test::TempFolder;
using library_test::ValueAt;

namespace {

// Two packages holding the same file; the second font of P1 has no ACTIVE element; an
// element written by the package routines (Sample) must survive a save.
const wchar_t kPackageDocument[] = LR"(<hanva><PackageList>
<Package><PackageName>P1</PackageName><Company>Co</Company><Sample>keep me</Sample>
  <FontList>
    <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME></FONTFILE>
    <FONTFILE><FILENAME>b.ttf</FILENAME><FONTNAME>B</FONTNAME></FONTFILE>
  </FontList></Package>
<Package><PackageName>P2</PackageName>
  <FontList><FONTFILE><ACTIVE>1</ACTIVE><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME></FONTFILE></FontList></Package>
</PackageList></hanva>)";

// The document has to be on disk before SetPackageFile, which already looks for it and logs when
// it is missing. The folder is declared first, so it is removed after the library has been
// destroyed.
struct PackageLibrary {
    TempFolder folder;
    CPackage library;

    bool LoadWith(const std::wstring& text) {
        SaveDocument(JoinPath(folder.Path(), L"Package.dat"), text);
        library.SetPackageFile(folder.Path());
        return library.InitPackage();
    }
};

}  // namespace

TEST(PackageDocument, MissingFileMeansNoPackagesAndIsLogged) {
    TempFolder folder;
    CPackage library;
    LogCapture log;
    library.SetPackageFile(folder.Path());
    // The missing file is reported twice, first when the path is set and then by the load, each
    // time with its own line.
    EXPECT_TRUE(log.Contains(L"[CPackage::SetPackageFile] Package Not Installed\n"));
    EXPECT_FALSE(library.InitPackage());
    EXPECT_TRUE(log.Contains(L"[CPackage::LoadPackageFile] Package.dat Not Found\n"));
    EXPECT_FALSE(library.IsPackageDocumentPresent());
    EXPECT_TRUE(library.SaveLibrary().Saved());  // nothing to save is no failure
    // Saving with no document must not create an empty one, which a later start would find.
    EXPECT_FALSE(folder.Exists(L"Package.dat"));
}

TEST(PackageDocument, DocumentsWithoutPackagesCountAsAbsent) {
    struct Case {
        const char* what;
        const wchar_t* text;
        bool present;
    };
    // One Package element inside PackageList is enough for a document to count as present. Its
    // fonts do not matter, and element names match in any letter case.
    const Case cases[] = {
        {"no PackageList", L"<hanva><Other/></hanva>", false},
        {"empty PackageList", L"<hanva><PackageList/></hanva>", false},
        {"PackageList without Package", L"<hanva><PackageList><Note>x</Note></PackageList></hanva>", false},
        {"Package without FontList", L"<hanva><PackageList><Package><PackageName>P</PackageName></Package></PackageList></hanva>", true},
        {"lower-case elements", L"<hanva><packagelist><package/></packagelist></hanva>", true},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that no document loaded before can answer for the next
        // one.
        PackageLibrary fixture;
        EXPECT_EQ(fixture.LoadWith(c.text), c.present) << c.what;
        EXPECT_EQ(fixture.library.IsPackageDocumentPresent(), c.present) << c.what;
    }
}

TEST(PackageDocument, PackageWithoutFontListHasNoFonts) {
    PackageLibrary fixture;
    ASSERT_TRUE(fixture.LoadWith(L"<hanva><PackageList><Package><PackageName>P</PackageName></Package></PackageList></hanva>"));
    const XmlNode* package = XmlFindChild(XmlFindChild(&fixture.library.m_packageRoot, L"PackageList"), L"Package");
    ASSERT_NE(package, nullptr);
    // A missing FontList gives an empty result, not a failure.
    EXPECT_TRUE(ReadPackageFonts(*package).empty());
}

TEST(PackageDocument, DamagedDocumentCountsAsAbsent) {
    PackageLibrary fixture;
    // Written as raw bytes because LoadWith would encode the text and so produce a document that
    // can be read.
    fixture.folder.WriteText(L"Package.dat", "this is not an encoded document");
    fixture.library.SetPackageFile(fixture.folder.Path());
    EXPECT_FALSE(fixture.library.InitPackage());
}

TEST(PackageDocument, SaveChangesOnlyExistingActiveValuesOfKnownFonts) {
    PackageLibrary fixture;
    ASSERT_TRUE(fixture.LoadWith(kPackageDocument));
    CPackage& library = fixture.library;

    // Only P1's a.ttf and b.ttf are in the map; P2's a.ttf is not and keeps its stored "1".
    for (const wchar_t* file : {L"a.ttf", L"b.ttf"}) {
        _FontInfo font;
        font.GroupName = L"LOCAL_PACKAGE";
        font.IsLocalPackage = true;
        font.PACKAGENAME = L"P1";
        font.FILENAME = file;
        font.ACTIVE = L"1";
        library.PutFont(font);
    }
    ASSERT_TRUE(library.SaveLibrary().Saved());

    auto saved = LoadDocument(JoinPath(fixture.folder.Path(), L"Package.dat"));
    std::vector<XmlNode*> fonts = FontFiles(*saved);
    // Document order: index 0 is P1's a.ttf, 1 is P1's b.ttf and 2 is P2's a.ttf.
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(ValueAt(*fonts[0], {L"ACTIVE"}), L"1");
    EXPECT_EQ(ValueAt(*fonts[1], {L"ACTIVE"}), L"<missing>");  // no element is added
    // This value would be "1" even if P1's flag had been written here. The second save below tells
    // the two apart, since P1's flag is "0" by then.
    EXPECT_EQ(ValueAt(*fonts[2], {L"ACTIVE"}), L"1");
    // ValueAt follows the first match at each step, so this reads the Sample of P1.
    EXPECT_EQ(ValueAt(*saved, {L"PackageList", L"Package", L"Sample"}), L"keep me");

    // Switching the font off reaches the document at the next save.
    _FontInfo a;
    // IsLocalPackage is not set here because SetActive chooses the map by the group name.
    a.GroupName = L"LOCAL_PACKAGE";
    a.PACKAGENAME = L"P1";
    a.FILENAME = L"a.ttf";
    library.SetActive(a, L"0");
    ASSERT_EQ(library.SavePackageDocument(), SaveOutcome::kSaved);
    // Read from disk again, so the check sees what was written and not the tree in memory.
    saved = LoadDocument(JoinPath(fixture.folder.Path(), L"Package.dat"));
    EXPECT_EQ(ValueAt(*FontFiles(*saved)[0], {L"ACTIVE"}), L"0");
    // P2 holds a file of the same name, but its key contains another package, so switching off
    // P1's copy must leave this one on.
    EXPECT_EQ(ValueAt(*FontFiles(*saved)[2], {L"ACTIVE"}), L"1");
}

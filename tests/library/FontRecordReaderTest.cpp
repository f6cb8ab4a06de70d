// Reading records out of package documents and catalogues.
#include <gtest/gtest.h>

#include "tests/library/LibraryTestSupport.h"
#include "Glyphard/library/FontRecordReader.h"

using glyphard::library::CountDistinctFonts;
using glyphard::library::IsActive;
using glyphard::library::MakeFontKey;
using glyphard::library::ReadFontInfo;
using glyphard::library::ReadGroupInfo;
using glyphard::library::ReadPackageFonts;
using glyphard::library::ReadPackageInfo;
using glyphard::library::_FontInfo;

using common::XmlFindChild;
using common::XmlNode;

using library_test::ParseXml;

namespace {

// One catalogue package with three fonts: the second lacks most fields, the third is spelled
// "FontFile"; a comment stands between them.
const wchar_t kCatalogue[] = LR"(<ROOT><GROUPLIST>
<GROUP><GroupName>G1</GroupName><GroupFile>g1.png</GroupFile>
  <PACKAGE><PACKAGENAME>P1</PACKAGENAME><PACKAGEFILE>p1.zip</PACKAGEFILE><PACKAGECODE>C1</PACKAGECODE>
    <UserId>u</UserId><COMPANY>Co</COMPANY><INSTALLDATE>2020</INSTALLDATE><InstallURL>i</InstallURL>
    <UNINSTALLURL>x</UNINSTALLURL>
    <FONTLIST>
      <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME><VERSION>1.0</VERSION>
        <FILESIZE>10</FILESIZE><BUYDATE>b</BUYDATE><KIND>TTF</KIND><FILEPATH>fp</FILEPATH><FAVORITE>1</FAVORITE></FONTFILE>
      <!--between-->
      <FONTFILE><FILENAME>b.otf</FILENAME><FONTNAME>B</FONTNAME></FONTFILE>
      <FontFile><active>1</active><filename>c.otf</filename></FontFile>
    </FONTLIST>
  </PACKAGE>
</GROUP></GROUPLIST></ROOT>)";

// Takes the path GROUPLIST, GROUP, PACKAGE below the root. All three must exist, since the result
// is dereferenced at once. The reference points into the caller's tree, so the tree must outlive
// it.
const XmlNode& FirstPackage(const XmlNode& root) {
    return *XmlFindChild(XmlFindChild(XmlFindChild(&root, L"GROUPLIST"), L"GROUP"), L"PACKAGE");
}

}  // namespace

// Only the package element is handed over, yet the records carry G1 and g1.png, so the reader must
// climb to the enclosing GROUP for them. Group and package values are shared by all fonts of the
// package, while the font's own fields start empty for each one.
TEST(FontRecordReader, ReadsEveryFieldAndNeverCarriesOneOverToTheNextFont) {
    auto root = ParseXml(kCatalogue);
    std::vector<_FontInfo> fonts = ReadPackageFonts(FirstPackage(*root));
    // The comment between the fonts yields no record, and the element spelled FontFile does, which
    // makes three.
    ASSERT_EQ(fonts.size(), 3u);

    const _FontInfo& a = fonts[0];
    EXPECT_EQ(a.GroupName, L"G1");
    EXPECT_EQ(a.GroupFile, L"g1.png");
    EXPECT_FALSE(a.IsLocalPackage);
    EXPECT_EQ(a.PACKAGENAME, L"P1");
    EXPECT_EQ(a.PACKAGEFILE, L"p1.zip");
    EXPECT_EQ(a.PACKAGECODE, L"C1");
    EXPECT_EQ(a.UserId, L"u");
    EXPECT_EQ(a.COMPANY, L"Co");
    EXPECT_EQ(a.INSTALLDATE, L"2020");
    EXPECT_EQ(a.InstallURL, L"i");
    EXPECT_EQ(a.UNINSTALLURL, L"x");
    EXPECT_EQ(a.ACTIVE, L"1");
    EXPECT_EQ(a.FILENAME, L"a.ttf");
    EXPECT_EQ(a.FONTNAME, L"A");
    EXPECT_EQ(a.VERSION, L"1.0");
    EXPECT_EQ(a.FILESIZE, L"10");
    EXPECT_EQ(a.BUYDATE, L"b");
    EXPECT_EQ(a.KIND, L"TTF");
    EXPECT_EQ(a.FILEPATH, L"fp");
    EXPECT_EQ(a.FAVORITE, L"1");
    EXPECT_EQ(MakeFontKey(a), L"G1.P1.a.ttf");

    // The second font has only FILENAME and FONTNAME: everything else reads empty, not A's.
    const _FontInfo& b = fonts[1];
    // A missing ACTIVE reads as empty, and IsActive takes that as not active.
    EXPECT_EQ(b.FILENAME, L"b.otf");
    EXPECT_EQ(b.ACTIVE, L"");
    EXPECT_FALSE(IsActive(b));
    EXPECT_EQ(b.VERSION, L"");
    EXPECT_EQ(b.FILESIZE, L"");
    EXPECT_EQ(b.KIND, L"");
    EXPECT_EQ(b.FAVORITE, L"");
    EXPECT_EQ(b.PACKAGENAME, L"P1");  // group and package parts are shared

    // The child elements are matched in lower case too. FONTNAME is empty here, not the "B" of the
    // font before.
    const _FontInfo& c = fonts[2];
    EXPECT_EQ(c.FILENAME, L"c.otf");
    EXPECT_EQ(c.ACTIVE, L"1");
    EXPECT_EQ(c.FONTNAME, L"");
}

// The names inside the package vary in case as well: PackageName and FontList are found just like
// their upper-case forms. The package stands in a PackageList without a GROUP around it, which is
// what makes its fonts local.
TEST(FontRecordReader, PackageElementIsReadInAnyLetterCase) {
    for (const wchar_t* spelling : {L"PACKAGE", L"Package", L"package"}) {
        std::wstring name = spelling;
        auto root = ParseXml(L"<R><PackageList><" + name + L"><PackageName>P</PackageName><FontList><FONTFILE>"
                             L"<FILENAME>f.otf</FILENAME></FONTFILE></FontList></" + name + L"></PackageList></R>");
        const XmlNode& package = *XmlFindChild(XmlFindChild(root.get(), L"PackageList"), name);
        std::vector<_FontInfo> fonts = ReadPackageFonts(package);
        ASSERT_EQ(fonts.size(), 1u) << name.size();
        // The package document's fonts belong to the fixed local group.
        EXPECT_TRUE(fonts[0].IsLocalPackage);
        // The group part of the key is the fixed name, so fonts of package documents keep apart
        // from those of a catalogue group with another name.
        EXPECT_EQ(MakeFontKey(fonts[0]), L"LOCAL_PACKAGE.P.f.otf");
    }
}

// Letter case may differ, but the name must match whole: PACKAGES is not PACKAGE, and FONT is not
// FONTFILE. A refused or null element returns false before any field is written, so a record
// filled earlier stays as it was.
TEST(FontRecordReader, ReadersRefuseElementsOfOtherNamesAndChangeNothing) {
    auto root = ParseXml(L"<R><PACKAGES><PACKAGENAME>X</PACKAGENAME></PACKAGES><FONT><FILENAME>y</FILENAME></FONT></R>");
    _FontInfo record;
    record.PACKAGENAME = L"keep";
    record.FILENAME = L"keep";
    EXPECT_FALSE(ReadPackageInfo(XmlFindChild(root.get(), L"PACKAGES"), record));
    EXPECT_FALSE(ReadFontInfo(XmlFindChild(root.get(), L"FONT"), record));
    EXPECT_FALSE(ReadPackageInfo(nullptr, record));
    EXPECT_FALSE(ReadFontInfo(nullptr, record));
    EXPECT_EQ(record.PACKAGENAME, L"keep");
    EXPECT_EQ(record.FILENAME, L"keep");
    // The list reader has no return flag, so an element of another name shows as an empty list.
    EXPECT_TRUE(ReadPackageFonts(*XmlFindChild(root.get(), L"PACKAGES")).empty());
}

TEST(FontRecordReader, GroupPartOfAPackageFileFontKeepsItsGroupFile) {
    _FontInfo record;
    record.GroupFile = L"earlier";
    auto root = ParseXml(L"<R><GROUPS><GroupName>no</GroupName></GROUPS></R>");
    // GROUPS is not GROUP, so its GroupName "no" is not read. The record gets the fixed local name
    // and the local flag instead, and GroupFile is not cleared: a caller that reuses a record
    // keeps the earlier value.
    ReadGroupInfo(XmlFindChild(root.get(), L"GROUPS"), record);
    EXPECT_TRUE(record.IsLocalPackage);
    EXPECT_EQ(record.GroupName, L"LOCAL_PACKAGE");
    EXPECT_EQ(record.GroupFile, L"earlier");

    // A null element is accepted, and the record stays local.
    ReadGroupInfo(nullptr, record);
    EXPECT_TRUE(record.IsLocalPackage);
}

// Reading keeps duplicates, so there are three records. Their keys are G.P.a.otf twice and
// G.P.A.otf once, which makes 2. The differing ACTIVE of the second record plays no part, as it is
// not in the key.
TEST(FontRecordReader, CountsDistinctFontKeys) {
    auto root = ParseXml(L"<R><GROUPLIST><GROUP><GroupName>G</GroupName><PACKAGE><PACKAGENAME>P</PACKAGENAME><FONTLIST>"
                         L"<FONTFILE><FILENAME>a.otf</FILENAME></FONTFILE>"
                         L"<FONTFILE><FILENAME>a.otf</FILENAME><ACTIVE>1</ACTIVE></FONTFILE>"
                         L"<FONTFILE><FILENAME>A.otf</FILENAME></FONTFILE>"
                         L"</FONTLIST></PACKAGE></GROUP></GROUPLIST></R>");
    std::vector<_FontInfo> fonts = ReadPackageFonts(FirstPackage(*root));
    EXPECT_EQ(fonts.size(), 3u);
    EXPECT_EQ(CountDistinctFonts(fonts), 2u);  // keys compare exactly: A.otf differs from a.otf
}

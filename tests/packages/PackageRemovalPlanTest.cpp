// What a removal touches, the package list's row names and the licence text as shown.
#include <gtest/gtest.h>

#include "tests/library/LibraryTestSupport.h"
#include "Glyphard/activation/AdobeFonts.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/FontInfo.h"
#include "Glyphard/packages/LicenceText.h"
#include "Glyphard/packages/PackageRemovalPlan.h"
#include "Glyphard/library/PackageRow.h"
#include "common/xml/XmlNode.h"

using glyphard::library::LibraryFolders;
using glyphard::library::MakeFontKey;
using glyphard::library::MakeLibraryFolders;
using glyphard::library::_FontInfo;

using glyphard::activation::kAdobePackageName;

using common::XmlGetChildValue;
using common::XmlNode;

namespace {

// The codes "abc" and "ABC" differ only in case, and "ABC" occurs twice, so both exact matching
// and first-wins can be seen. The second package also mixes the spellings FontFile and FONTFILE,
// FONTNAME and FontName.
const wchar_t kDocument[] = LR"(<hanva><Date/><PackageList>
<Package><PackageName>First</PackageName><PackageCode>abc</PackageCode></Package>
<Package><PackageName>Second</PackageName><PackageCode>ABC</PackageCode>
  <FontList>
    <FontFile><ACTIVE>1</ACTIVE><FILENAME>s1.ttf</FILENAME><FONTNAME>S One</FONTNAME><Kind>TTF</Kind></FontFile>
    <FONTFILE><FILENAME>s2.otf</FILENAME><FontName>S Two</FontName></FONTFILE>
  </FontList></Package>
<Package><PackageName>Third</PackageName><PackageCode>ABC</PackageCode><FontList/></Package>
</PackageList></hanva>)";

TEST(PackageRemovalPlanTest, ThePackageIsTheFirstWithExactlyTheCode) {
    auto root = library_test::ParseXml(kDocument);
    // The result points into the tree that root owns, so root has to stay alive while it is used.
    const XmlNode* found = FindInstalledPackage(*root, L"ABC");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(XmlGetChildValue(found, L"PackageName"), L"Second");
    EXPECT_EQ(XmlGetChildValue(FindInstalledPackage(*root, L"abc"), L"PackageName"), L"First");
    // "Abc" equals neither stored code, and an empty code finds no package. A document without a
    // PackageList also gives null.
    EXPECT_EQ(FindInstalledPackage(*root, L"Abc"), nullptr);
    EXPECT_EQ(FindInstalledPackage(*root, L""), nullptr);
    auto noList = library_test::ParseXml(L"<hanva><Date/></hanva>");
    EXPECT_EQ(FindInstalledPackage(*noList, L"ABC"), nullptr);
}

TEST(PackageRemovalPlanTest, FontsArePackageFileRecordsOfThePackageInDocumentOrder) {
    auto root = library_test::ParseXml(kDocument);
    const std::vector<InstalledPackageFont> fonts = FontsOfInstalledPackage(*FindInstalledPackage(*root, L"ABC"));
    ASSERT_EQ(fonts.size(), 2u);
    // The key joins the group LOCAL_PACKAGE, the package name and the file name with dots;
    // "Second" shows that the first package with the code "ABC" was used.
    EXPECT_EQ(MakeFontKey(fonts[0].record), L"LOCAL_PACKAGE.Second.s1.ttf");
    EXPECT_TRUE(fonts[0].record.IsLocalPackage);
    EXPECT_EQ(fonts[0].record.ACTIVE, L"1");
    // The record leaves the package code empty although the document gives "ABC"; code that needs
    // the code has to take it from the package.
    EXPECT_EQ(fonts[0].record.PACKAGECODE, L"");
    EXPECT_EQ(fonts[0].fontName, L"S One");
    EXPECT_EQ(fonts[1].record.FILENAME, L"s2.otf");
    EXPECT_EQ(fonts[1].fontName, L"S Two");
    // This package has no FontList element at all, which gives an empty list rather than an error.
    EXPECT_TRUE(FontsOfInstalledPackage(*FindInstalledPackage(*root, L"abc")).empty());
}

TEST(PackageRemovalPlanTest, FilesToDeleteStayInTheLibraryFolders) {
    LibraryFolders folders = MakeLibraryFolders(L"C:\\Data");
    FontFileDeletion plan;
    ASSERT_TRUE(PlanFontFileDeletion(folders, L"Any", L"a.ttf", plan));
    // The registered copy is kept apart from the other copies, so a caller can treat it
    // differently from the plain files.
    EXPECT_EQ(plan.registeredCopy, L"C:\\Data\\GH\\a.ttf");
    EXPECT_EQ(plan.copies, (std::vector<std::wstring>{L"C:\\Data\\GH\\fonts\\a.ttf", L"C:\\Data\\GH\\TTE\\a.ttf"}));

    // For this package name the registered copy lies in another folder, and no TTE copy is
    // planned. The same plan object is reused, so its old entries must be replaced: one copy is
    // expected here, not three.
    ASSERT_TRUE(PlanFontFileDeletion(folders, kAdobePackageName, L"b.otf", plan));
    EXPECT_EQ(plan.registeredCopy, L"C:\\Program Files\\Common Files\\Adobe\\Fonts\\b.otf");
    EXPECT_EQ(plan.copies, (std::vector<std::wstring>{L"C:\\Data\\GH\\fonts\\b.otf"}));

    // A name with a path in it must yield no plan, or a removal could reach files outside the
    // library. The empty name is refused too, as it names no file.
    for (const wchar_t* hostile : {L"..\\..\\Windows\\win.ini", L"C:\\x.ttf", L"sub/x.ttf", L""}) {
        EXPECT_FALSE(PlanFontFileDeletion(folders, L"Any", hostile, plan)) << hostile;
    }
}

TEST(PackageRowTest, SingleCatalogueFontsAreListedByFaceName) {
    _FontInfo record;
    record.PACKAGENAME = L"패키지";
    record.FONTNAME = L"글꼴";
    // The singles group must match in full, so "낱개폰트 묶음" shows the package name. The licence group
    // matches by its beginning: "3년 라이선스 2024" counts, but a leading space breaks the match.
    const struct {
        const wchar_t* group;
        const wchar_t* shown;
    } cases[] = {{L"낱개폰트", L"글꼴"},      {L"3년 라이선스 2024", L"글꼴"}, {L"3년 라이선스", L"글꼴"},
                 {L"LOCAL_PACKAGE", L"패키지"}, {L"낱개폰트 묶음", L"패키지"},  {L" 3년 라이선스", L"패키지"}};
    for (const auto& c : cases) {
        record.GroupName = c.group;
        EXPECT_EQ(PackageRowName(record), c.shown) << c.group;
    }
}

TEST(PackageRowTest, RowsComeFromThePackageDocumentThenTheCatalogue) {
    // "Twice" has three FontFile elements, two of them for "a.ttf"; the expected count of 2 shows
    // that a repeated font counts once. A package without a FontList still gets a row, with a
    // count of 0.
    const auto packages = library_test::ParseXml(LR"(<hanva><PackageList>
<Package><PackageName>Empty</PackageName><PackageCode>E1</PackageCode></Package>
<Package><PackageName>Twice</PackageName><PackageCode>T1</PackageCode><FontList>
  <FontFile><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME></FontFile>
  <FontFile><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME></FontFile>
  <FontFile><FILENAME>b.ttf</FILENAME><FONTNAME>B</FONTNAME></FontFile></FontList></Package>
</PackageList></hanva>)");
    // The singles group gives one row per font, each with a count of 1 and the shared code "S1";
    // the other group gives one row per package. "Nothing yet" has neither fonts nor a code and is
    // still listed.
    const auto catalogue = library_test::ParseXml(LR"(<PIECE><GROUPLIST>
<GROUP><GroupName>낱개폰트</GroupName><PACKAGE><PACKAGENAME>Singles</PACKAGENAME><PACKAGECODE>S1</PACKAGECODE>
  <FONTLIST><FONTFILE><FILENAME>x.ttf</FILENAME><FONTNAME>Face X</FONTNAME></FONTFILE>
  <FONTFILE><FILENAME>y.ttf</FILENAME><FONTNAME>Face Y</FONTNAME></FONTFILE></FONTLIST></PACKAGE></GROUP>
<GROUP><GroupName>기본</GroupName><PACKAGE><PACKAGENAME>Online</PACKAGENAME><PACKAGECODE>O1</PACKAGECODE>
  <FONTLIST><FONTFILE><FILENAME>o.ttf</FILENAME><FONTNAME>O</FONTNAME></FONTFILE></FONTLIST></PACKAGE>
  <PACKAGE><PACKAGENAME>Nothing yet</PACKAGENAME></PACKAGE></GROUP>
</GROUPLIST></PIECE>)");
    // Either root may be null and then adds no rows; with both present, the package document's
    // rows come first.
    const struct {
        const XmlNode* packageRoot;
        const XmlNode* catalogueRoot;
        std::vector<std::wstring> rows;  // name:count:code
    } cases[] = {
        {packages.get(), nullptr, {L"Empty:0:E1", L"Twice:2:T1"}},
        {nullptr, catalogue.get(), {L"Face X:1:S1", L"Face Y:1:S1", L"Online:1:O1", L"Nothing yet:0:"}},
        {packages.get(), catalogue.get(),
         {L"Empty:0:E1", L"Twice:2:T1", L"Face X:1:S1", L"Face Y:1:S1", L"Online:1:O1", L"Nothing yet:0:"}},
        {nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> shown;
        for (const PackageRow& row : ReadPackageRows(c.packageRoot, c.catalogueRoot)) {
            shown.push_back(PackageRowName(row.record) + L":" + std::to_wstring(row.count) + L":" +
                            row.record.PACKAGECODE);
        }
        EXPECT_EQ(shown, c.rows);
    }
}

TEST(LicenceTextTest, EncodingsAreRecognisedAndEveryLineEndsWithCrLf) {
    const struct {
        // A std::string with an explicit length is needed for the UTF-16 case: its last byte is
        // zero, and a plain literal would be cut off there.
        std::string bytes;
        const wchar_t* shown;
    } cases[] = {
        {"\xEF\xBB\xBF\xEC\x95\x88\xEB\x85\x95\nB", L"안녕\r\nB\r\n"},  // UTF-8 with its mark
        {"\xEC\x95\x88\r\n\r\nC\r", L"안\r\n\r\nC\r\n"},                 // UTF-8 without one
        {"\xBE\xC8\xB3\xE7\r\nx", L"안녕\r\nx\r\n"},                    // code page 949
        {std::string("\xFF\xFE\x48\xC5\x55\xB1\n\0", 8), L"안녕\r\n"},  // UTF-16
        {"", L""},
    };
    library_test::TempFolder folder;
    // Each round overwrites the same file. A last line without an ending gains one, a lone CR or
    // LF becomes CR LF, and blank lines survive, while an empty file stays empty. The code page
    // 949 bytes begin with 0xBE, which cannot start a UTF-8 character, so the two encodings can be
    // told apart.
    for (const auto& c : cases) {
        folder.WriteText(L"license.txt", c.bytes);
        EXPECT_EQ(ReadLicenceText(folder.File(L"license.txt")), c.shown);
    }
    // A missing file reads as empty text, the same result as an empty file.
    EXPECT_EQ(ReadLicenceText(folder.File(L"missing.txt")), L"");
}

}  // namespace

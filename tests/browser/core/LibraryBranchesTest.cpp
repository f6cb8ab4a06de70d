// The tree's branches as read from the package document and the catalogue.
#include <gtest/gtest.h>

#include "tests/browser/core/BrowserCoreTestSupport.h"
#include "common/log/Log.h"
#include "Glyphard/library/LibraryBranches.h"

using glyphard::library::PackageNode;
using glyphard::library::kLocalPackageGroup;

using common::SetLogSink;

using browser_test::Parse;

namespace {

// The sink is a plain function and can't carry state, so it reaches the running test's vector
// through this pointer. It must be set before the sink is installed.
std::vector<std::wstring>* g_lines = nullptr;
void Capture(std::wstring_view line) { g_lines->emplace_back(line); }

}  // namespace

// Element names are matched without regard to case: Package, PACKAGE and package all count, as do
// FONTFILE and FontFile. Other elements in the list, such as Note, are passed over.
TEST(LibraryBranches, PackageDocumentGivesOneBranchOfItsPackagesInAnySpelling) {
    auto root = Parse(LR"(<hanva><Date/><PackageList>
      <Package><PackageName>First</PackageName><PACKAGEFILE>ignored.zip</PACKAGEFILE>
        <FontList><FONTFILE><ACTIVE>1</ACTIVE><FILENAME>a.ttf</FILENAME><FONTNAME>A</FONTNAME></FONTFILE>
                  <FONTFILE><FILENAME>b.otf</FILENAME><FONTNAME>B</FONTNAME></FONTFILE></FontList></Package>
      <Note>not a package</Note>
      <PACKAGE><PackageName>No fonts</PackageName></PACKAGE>
      <package><PackageName>Third</PackageName><FontList><FontFile><FILENAME>c.ttf</FILENAME></FontFile></FontList></package>
    </PackageList></hanva>)");
    std::vector<std::wstring> lines;
    g_lines = &lines;
    SetLogSink(&Capture);
    auto branch = ReadPackageBranch(*root);
    // Removed straight after the read, before any assertion can leave the test, since g_lines
    // points at a local vector.
    SetLogSink(nullptr);

    // The fatal form is needed here, because the lines below dereference the optional.
    ASSERT_TRUE(branch.has_value());
    EXPECT_EQ(branch->label, L"패키지 폰트");
    // Three packages from four children of the list. The one without a FontList is kept as a
    // package with no fonts.
    ASSERT_EQ(branch->packages.size(), 3u);
    EXPECT_EQ(branch->packages[0].label, L"First");
    EXPECT_EQ(branch->packages[1].label, L"No fonts");
    EXPECT_EQ(branch->packages[2].label, L"Third");
    const PackageNode& first = *branch->packages[0].node;
    EXPECT_FALSE(first.IsOnline);
    EXPECT_FALSE(first.Registered);
    // The fixture does give a PACKAGEFILE, ignored.zip, and it must not end up in name.
    EXPECT_EQ(first.name, L"");  // package files have no service archive
    ASSERT_EQ(first.fonts.size(), 2u);
    EXPECT_TRUE(first.fonts[0].IsLocalPackage);
    EXPECT_EQ(first.fonts[0].GroupName, kLocalPackageGroup);
    EXPECT_EQ(first.fonts[1].ACTIVE, L"");  // never carried over from the font before
    EXPECT_TRUE(branch->packages[1].node->fonts.empty());
    // Fonts are summed over the packages: 2 + 0 + 1.
    EXPECT_EQ(CountBranchFonts(*branch), 3u);
    // One line is logged per package, in document order, and none for the Note element.
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"패키지 발견됨: First", L"패키지 발견됨: No fonts",
                                                L"패키지 발견됨: Third"}));
}

// A list without packages and a document without a list have the same result: no branch at all,
// rather than an empty one.
TEST(LibraryBranches, AnEmptyOrMissingPackageListGivesNoBranch) {
    EXPECT_FALSE(ReadPackageBranch(*Parse(L"<hanva><PackageList/></hanva>")).has_value());
    EXPECT_FALSE(ReadPackageBranch(*Parse(L"<hanva><Other/></hanva>")).has_value());
}

// In the catalogue each group becomes a branch, and the group's name is passed down to its fonts
// as GroupName.
TEST(LibraryBranches, CatalogueGivesOneBranchPerGroupWithItsPackages) {
    auto root = Parse(LR"(<root><GROUPLIST>
      <GROUP><GroupName>Bought</GroupName><GroupFile>g.png</GroupFile>
        <PACKAGE><PACKAGENAME>Gothic</PACKAGENAME><PACKAGEFILE>gothic.zip</PACKAGEFILE>
          <FONTLIST><FONTFILE><FILENAME>g1.ttf</FILENAME></FONTFILE><FONTFILE><FILENAME>g2.ttf</FILENAME></FONTFILE></FONTLIST>
        </PACKAGE>
        <Package><PACKAGENAME>Serif</PACKAGENAME><PACKAGEFILE>serif.zip</PACKAGEFILE></Package>
      </GROUP>
      <GROUP><GroupName>Empty group</GroupName></GROUP>
      <NOTAGROUP><GroupName>x</GroupName></NOTAGROUP>
    </GROUPLIST><SESSIONID>secret</SESSIONID></root>)");
    std::vector<GroupBranch> groups = ReadCatalogueBranches(*root);
    // Three children of the list give two groups, since NOTAGROUP is skipped. A group without
    // packages still gets its branch here, unlike an empty package list.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].label, L"Bought");
    ASSERT_EQ(groups[0].packages.size(), 2u);
    EXPECT_EQ(groups[0].packages[0].label, L"Gothic");
    // For an online package, name holds the PACKAGEFILE text, while the label holds the package's
    // own name.
    EXPECT_EQ(groups[0].packages[0].node->name, L"gothic.zip");
    EXPECT_TRUE(groups[0].packages[0].node->IsOnline);
    // The second font is checked, so the group name must reach more than the first font of a
    // package.
    EXPECT_EQ(groups[0].packages[0].node->fonts[1].GroupName, L"Bought");
    EXPECT_FALSE(groups[0].packages[0].node->fonts[1].IsLocalPackage);
    EXPECT_EQ(groups[0].packages[1].node->name, L"serif.zip");
    // Gothic has two fonts and Serif has no FONTLIST, so the count is 2 + 0.
    EXPECT_EQ(CountBranchFonts(groups[0]), 2u);
    EXPECT_EQ(groups[1].label, L"Empty group");
    EXPECT_TRUE(groups[1].packages.empty());

    // A document without a GROUPLIST gives an empty vector, so callers have no optional to test.
    EXPECT_TRUE(ReadCatalogueBranches(*Parse(L"<root/>")).empty());
}

// The markup navigator: the cursor walks the package routines rely on, adding elements, copies.
#include <gtest/gtest.h>

#include "tests/dll/DllTestSupport.h"
#include "GlyphardDll/markup/MarkupNavigator.h"

namespace {

// The three package names differ only in case, and each of the first two Notes hides a "<", once
// as a reference and once in a CDATA section. Date stands before packagelist so that a search
// going backwards would be noticed. Several tests expect the codes A, B and C in this order.
const std::wstring kDocument = LR"(<?xml version="1.0"?>
<hanva><Date/><packagelist>
  <Package><PackageCode>A</PackageCode><Note>a &lt; b &amp; c</Note></Package>
  <!-- a comment between packages -->
  <Packages><PackageCode>not a package</PackageCode></Packages>
  <PACKAGE><PackageCode>B</PackageCode><Note><![CDATA[x<y]]></Note></PACKAGE>
  <package><PackageCode>C</PackageCode></package>
</packagelist></hanva>)";

// EXPECT rather than ASSERT, since a fatal assertion can only stand in a function returning void.
// A text that does not parse is reported, and the test goes on with the empty navigator.
MarkupNavigator Loaded(const std::wstring& text = kDocument) {
    MarkupNavigator navigator;
    EXPECT_TRUE(navigator.SetDocument(text));
    return navigator;
}

// Moves the caller's cursor: the walk starts after the current element and ends on the last match,
// since a failed find does not move it. With the cursor on A it gives B and C only.
std::vector<std::wstring> PackageCodes(MarkupNavigator& navigator) {
    std::vector<std::wstring> codes;
    while (navigator.FindElement(L"Package")) codes.push_back(navigator.ChildData(L"PackageCode"));
    return codes;
}

}  // namespace

// Without a document every call here has to answer false or an empty string.
TEST(MarkupNavigator, EmptyDocumentHasNothingToFindOrEnter) {
    MarkupNavigator navigator;
    EXPECT_TRUE(navigator.IsEmpty());
    EXPECT_EQ(navigator.DocumentText(), L"");
    EXPECT_FALSE(navigator.FindElement());
    EXPECT_FALSE(navigator.EnterElement());
    EXPECT_FALSE(navigator.LeaveElement());
    EXPECT_EQ(navigator.ElementData(), L"");
}

TEST(MarkupNavigator, SetDocumentIsTrueOnlyWhenAnElementParses) {
    const struct {
        const wchar_t* text;
        bool found;
    } cases[] = {
        {L"<a/>", true},
        {L"  <!-- before --><a>x</a>", true},
        {L"", false},
        {L"no markup at all", false},
        {L"<a><b></a>", false},  // mismatched: not a document
        {L"<a", false},
    };
    for (const auto& c : cases) {
        // Loading <old/> first shows that a text that fails to parse also drops the document held
        // before it, instead of leaving it in place.
        MarkupNavigator navigator = Loaded(L"<old/>");
        EXPECT_EQ(navigator.SetDocument(c.text), c.found) << c.text;
        EXPECT_EQ(navigator.IsEmpty(), !c.found) << c.text;
        // After a successful load the cursor stands before the document element, so the first find
        // must reach it.
        EXPECT_EQ(navigator.FindElement(), c.found) << "cursor back at the root level: " << c.text;
    }
}

TEST(MarkupNavigator, WalksSiblingsForwardMatchingWholeNamesInAnyCase) {
    MarkupNavigator navigator = Loaded();
    ASSERT_TRUE(navigator.FindElement(L"HANVA"));
    ASSERT_TRUE(navigator.EnterElement());
    ASSERT_TRUE(navigator.FindElement(L"PackageList"));
    ASSERT_TRUE(navigator.EnterElement());
    // "Packages" is another name and the comment no element; the search never goes back.
    EXPECT_EQ(PackageCodes(navigator), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    // The walk above used up the matches and left the cursor on C, so nothing follows.
    EXPECT_FALSE(navigator.FindElement(L"Package"));
    EXPECT_EQ(navigator.ChildData(L"PackageCode"), L"C") << "a failed find leaves the cursor";
    // Leaving makes packagelist current again, and leaving once more makes hanva current. The
    // third call fails, being at the root level already, and hanva stays current for the check of
    // its text.
    ASSERT_TRUE(navigator.LeaveElement());
    EXPECT_FALSE(navigator.FindElement(L"Date")) << "Date stands before the current element";
    ASSERT_TRUE(navigator.LeaveElement());
    EXPECT_FALSE(navigator.LeaveElement());
    EXPECT_EQ(navigator.ElementData(), L"") << "hanva has no text of its own";
}

TEST(MarkupNavigator, ElementDataResolvesReferencesAndSections) {
    MarkupNavigator navigator = Loaded();
    navigator.FindElement();
    navigator.EnterElement();
    navigator.FindElement(L"PackageList");
    navigator.EnterElement();
    navigator.FindElement(L"Package");
    EXPECT_EQ(navigator.ChildData(L"Note"), L"a < b & c");
    navigator.FindElement(L"Package");
    EXPECT_EQ(navigator.ChildData(L"Note"), L"x<y");
    // A child that does not exist reads as an empty string, not as an error.
    EXPECT_EQ(navigator.ChildData(L"Missing"), L"");
}

TEST(MarkupNavigator, AddedElementsFollowTheCurrentOneAndShowInTheText) {
    MarkupNavigator navigator;
    // In an empty navigator the first element added becomes the document element, so no
    // SetDocument is needed before it.
    ASSERT_TRUE(navigator.AddElement(L"root", L""));
    EXPECT_FALSE(navigator.AddElement(L"second", L"")) << "one document element";
    navigator.EnterElement();
    navigator.AddElement(L"A", L"1");
    navigator.AddElement(L"C", L"3 & 4");
    navigator.AddElement(L"D", L"");
    // D was added last and is therefore current, so this enters D and Inner becomes its child.
    // LeaveElement then goes back to D.
    navigator.EnterElement();
    navigator.AddElement(L"Inner", L"i");
    navigator.LeaveElement();

    // Back to A, then add after it: B lands between A and C; D keeps its child.
    MarkupNavigator walk = Loaded(navigator.DocumentText());
    walk.FindElement();
    walk.EnterElement();
    walk.FindElement(L"A");
    // The cursor is on A, so B goes right behind it and not to the end of the list. B must then be
    // current, with C still ahead of it.
    ASSERT_TRUE(walk.AddElement(L"B", L"2"));
    EXPECT_EQ(walk.ElementData(), L"2");
    EXPECT_TRUE(walk.FindElement(L"C")) << "the new element is current";

    MarkupNavigator reread = Loaded(walk.DocumentText());
    reread.FindElement();
    reread.EnterElement();
    std::vector<std::wstring> seen;
    while (reread.FindElement()) seen.push_back(reread.ElementData());
    // D gives an empty string because the text of its child Inner is not counted as its own. The
    // "&" in C has been through writing and parsing twice by now.
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"1", L"2", L"3 & 4", L""}));
    // The find that ended the loop failed and left the cursor on D, so Inner is read from there.
    EXPECT_EQ(reread.ChildData(L"Inner"), L"i");
}

TEST(MarkupNavigator, CopyIsIndependentAndKeepsTheCursor) {
    MarkupNavigator original = Loaded();
    original.FindElement();
    original.EnterElement();
    original.FindElement(L"PackageList");
    original.EnterElement();
    original.FindElement(L"Package");

    MarkupNavigator copy(original);
    EXPECT_EQ(copy.DocumentText(), original.DocumentText());
    // No find is needed first: the copy takes over the cursor, which stands on A.
    EXPECT_EQ(copy.ChildData(L"PackageCode"), L"A");
    copy.AddElement(L"Package", L"");
    EXPECT_NE(copy.DocumentText(), original.DocumentText());
    // The original still stands on A and goes on to B and C. The Package added to the copy must
    // not turn up here as an empty code.
    EXPECT_EQ(PackageCodes(original), (std::vector<std::wstring>{L"B", L"C"}));

    MarkupNavigator assigned;
    assigned = copy;
    EXPECT_EQ(assigned.DocumentText(), copy.DocumentText());
    assigned = MarkupNavigator();
    EXPECT_TRUE(assigned.IsEmpty());
}

TEST(MarkupNavigator, StoredDocumentsRoundTrip) {
    ScratchFolder folder;
    MarkupNavigator navigator = Loaded();
    ASSERT_TRUE(navigator.SaveDocument(folder.File(L"doc.dat")));
    MarkupNavigator loaded;
    ASSERT_TRUE(loaded.LoadDocument(folder.File(L"doc.dat")));
    EXPECT_EQ(loaded.DocumentText(), navigator.DocumentText());
    // A failed load also empties the navigator, which held a whole document until this call.
    EXPECT_FALSE(loaded.LoadDocument(folder.File(L"missing.dat")));
    EXPECT_TRUE(loaded.IsEmpty());
    // An empty navigator refuses to save and must not leave an empty file behind either.
    EXPECT_FALSE(MarkupNavigator().SaveDocument(folder.File(L"empty.dat")));
    EXPECT_FALSE(folder.Exists(L"empty.dat"));
}

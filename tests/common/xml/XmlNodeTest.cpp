/*
 * Exercises trees as program code handles them: nodes are appended and removed, whole trees change
 * roots, and children are looked up by name. Every change must leave parent and owner links
 * pointing at the node that now holds the child or attribute. Lookups walk the direct children in
 * order, take the first name that matches without regard to case, and accept a null node.
 */
#include <gtest/gtest.h>

#include "tests/common/xml/XmlTestSupport.h"
#include "common/xml/XmlNode.h"

using common::XmlAttr;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;
using common::XmlNodeKind;
using common::XmlParseOptions;
using common::XmlWriteOptions;

namespace {

TEST(XmlNode, NewNodeIsAnEmptyElement) {
    XmlNode node;
    EXPECT_TRUE(node.name.empty());
    EXPECT_TRUE(node.value.empty());
    EXPECT_EQ(node.parent, nullptr);
    EXPECT_EQ(node.GetChildCount(), 0u);
    EXPECT_TRUE(node.attributes.empty());
    EXPECT_EQ(node.kind, XmlNodeKind::Element);
}

TEST(XmlNode, AppendRemoveAndClose) {
    XmlNode root;
    root.name = L"R";
    root.value = L"v";
    XmlNode* a = root.AppendChild(L"A", L"1");
    XmlNode* b = root.AppendChild(L"B", L"2");
    XmlNode* grandchild = a->AppendChild(L"C", L"");
    EXPECT_EQ(a->parent, &root);
    EXPECT_EQ(a->kind, XmlNodeKind::Element);
    EXPECT_EQ(root.GetChildren(), (std::vector<XmlNode*>{a, b}));

    // Only a direct child can be removed. A grandchild, a null pointer or a node from elsewhere
    // gives false and leaves the tree as it was.
    EXPECT_FALSE(root.RemoveChild(grandchild));
    EXPECT_FALSE(root.RemoveChild(nullptr));
    XmlNode stranger;
    EXPECT_FALSE(root.RemoveChild(&stranger));
    EXPECT_EQ(Describe(root), L"R\"v\"[A\"1\"[C],B\"2\"]");

    // Takes the whole subtree, so C goes along with A.
    EXPECT_TRUE(root.RemoveChild(a));
    EXPECT_EQ(Describe(root), L"R\"v\"[B\"2\"]");
    EXPECT_FALSE(root.RemoveChild(a));

    root.attributes.push_back(std::make_unique<XmlAttr>(XmlAttr{L"k", L"v", &root}));
    // Close drops attributes and children, but name and value stay.
    root.Close();
    EXPECT_EQ(Describe(root), L"R\"v\"");
}

// A tree read on one thread and handed to a root that lives on: both keep working, and each
// goes back with its own memory (the sanitiser builds see a node left on the wrong arena).
TEST(XmlNode, SwapRootHandsAWholeTreeOver) {
    XmlNode kept;
    kept.name = L"Old";
    kept.AppendChild(L"Gone", L"1");
    {
        XmlParseOptions options;
        // Held on the heap in an inner scope, so that this root is destroyed while kept goes on
        // using the tree it handed over.
        auto read = std::make_unique<XmlNode>();
        ASSERT_NE(read->Load(L"<New a=\"1\"><P><F>x</F></P><P/></New>", options), nullptr);
        // The roots stay at their addresses and trade contents, so the top children and the root's
        // attributes must be linked to their new holder. That is what LinksAreConsistent checks on
        // both sides.
        ASSERT_TRUE(kept.SwapRoot(*read));
        EXPECT_EQ(Describe(*read), L"Old[Gone\"1\"]");
        EXPECT_TRUE(LinksAreConsistent(*read));
    }  // the old tree goes with the other root
    EXPECT_EQ(Describe(kept), L"New(a=1)[P[F\"x\"],P]");
    EXPECT_TRUE(LinksAreConsistent(kept));
    // The tree grows and shrinks as one that was read in place.
    kept.children[0]->AppendChild(L"G", L"y");
    EXPECT_TRUE(kept.RemoveChild(kept.children[1].get()));
    EXPECT_EQ(Describe(kept), L"New(a=1)[P[F\"x\",G\"y\"]]");

    // Refused whichever side has a parent, and a refusal changes neither tree.
    EXPECT_FALSE(kept.SwapRoot(*kept.children[0])) << "a node of a tree is not a root";
    EXPECT_FALSE(kept.children[0]->SwapRoot(kept));
    EXPECT_EQ(Describe(kept), L"New(a=1)[P[F\"x\",G\"y\"]]");
}

TEST(XmlNode, GetChildrenIsACopyOfTheList) {
    XmlNode root;
    root.AppendChild(L"A", L"");
    std::vector<XmlNode*> list = root.GetChildren();
    root.AppendChild(L"B", L"");
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(root.GetChildCount(), 2u);
}

TEST(XmlLookup, FindsTheFirstChildIgnoringCase) {
    XmlParseOptions options;
    XmlNode root;
    ASSERT_NE(root.Load(L"<R><!--c--><GROUPLIST>1</GROUPLIST><GroupList>2</GroupList><Éa>3</Éa></R>", options),
              nullptr);
    // The comment is child 0, so GROUPLIST is child 1. It wins over GroupList because it comes
    // first.
    EXPECT_EQ(XmlFindChild(&root, L"grouplist"), root.children[1].get());
    EXPECT_EQ(XmlGetChildValue(&root, L"GroupList"), L"1");
    // Case is ignored beyond ASCII too: "éA" finds "Éa".
    EXPECT_EQ(XmlGetChildValue(&root, L"éA"), L"3");
    EXPECT_EQ(XmlFindChild(&root, L"#comment"), root.children[0].get());
    EXPECT_EQ(XmlFindChild(&root, L"GROUPLISTX"), nullptr);
    EXPECT_EQ(XmlGetChildValue(&root, L"missing"), L"");
    // A null node gives a null or empty result, which lets lookups be nested without a check in
    // between.
    EXPECT_EQ(XmlFindChild(nullptr, L"A"), nullptr);
    EXPECT_EQ(XmlGetChildValue(nullptr, L"A"), L"");

    root.children.insert(root.children.begin(), nullptr);  // empty entries are skipped
    EXPECT_EQ(XmlGetChildValue(&root, L"grouplist"), L"1");
}

TEST(XmlLookup, ProgramCodeEditsAValueAndWritesTheRoot) {
    XmlParseOptions parse;
    XmlWriteOptions write;
    XmlNode root;
    ASSERT_NE(root.Load(L"<hanva><FONTFILE><ACTIVE>0</ACTIVE></FONTFILE></hanva>", parse), nullptr);
    // If the inner lookup found nothing, the outer one would return nullptr, so one check at the
    // end is enough.
    XmlNode* active = XmlFindChild(XmlFindChild(&root, L"fontfile"), L"active");
    ASSERT_NE(active, nullptr);
    active->value = L"1";
    EXPECT_EQ(root.GetXml(write), L"\r\n<hanva>\r\n\t<FONTFILE>\r\n\t\t<ACTIVE>1</ACTIVE>\r\n\t</FONTFILE>\r\n</hanva>");
}

}  // namespace

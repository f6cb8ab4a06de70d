// Hostile input: deep nesting, deep trees and texts cut off anywhere must fail cleanly.

#include <gtest/gtest.h>

#include "tests/common/xml/XmlTestSupport.h"
#include "common/xml/XmlNode.h"

using common::XmlNode;
using common::XmlNodeKind;
using common::XmlParseOptions;
using common::XmlWriteOptions;

namespace {

// Nested(2, L"x") gives "<a><a>x</a></a>", so levels counts the outermost element too.
std::wstring Nested(int levels, const wchar_t* leaf) {
    std::wstring text;
    for (int i = 0; i < levels; ++i) text += L"<a>";
    text += leaf;
    for (int i = 0; i < levels; ++i) text += L"</a>";
    return text;
}

TEST(XmlHardening, NestingIsBoundedByMaxLoadDepth) {
    XmlParseOptions options;
    XmlNode node;
    // The comment in the innermost element must not count as a further level, or this text would
    // already be refused.
    const std::wstring deepest = Nested(XmlNode::MaxLoadDepth, L"<!--c-->x");
    EXPECT_NE(node.Load(deepest.c_str(), options), nullptr);
    const XmlNode* walk = &node;
    // Starts at 1 because the root is itself a level. The walk ends at the comment, whose kind is
    // not Element.
    int levels = 1;
    while (!walk->children.empty() && walk->children.back()->kind == XmlNodeKind::Element) {
        walk = walk->children.back().get();
        ++levels;
    }
    EXPECT_EQ(levels, XmlNode::MaxLoadDepth);
    EXPECT_EQ(walk->value, L"x");
    EXPECT_EQ(walk->GetChildCount(), 1u);  // the comment

    const std::wstring tooDeep = Nested(XmlNode::MaxLoadDepth + 1, L"x");
    EXPECT_EQ(node.Load(tooDeep.c_str(), options), nullptr);
    // Far more opening brackets, and below far more open tags, than any sensible document has.
    // Load must come back with nullptr and not use up the stack.
    const std::wstring hostile(200000, L'<');
    EXPECT_EQ(node.Load((hostile + L"a>").c_str(), options), nullptr);
    std::wstring openTags;
    for (int i = 0; i < 100000; ++i) openTags += L"<a>";
    EXPECT_EQ(node.Load(openTags.c_str(), options), nullptr);
}

TEST(XmlHardening, VeryDeepTreesAreWrittenAndDestroyedWithoutRecursion) {
    auto root = std::make_unique<XmlNode>();
    root->name = L"a";
    XmlNode* leaf = root.get();
    // AppendChild returns the new child, so each round goes one level deeper instead of adding a
    // sibling.
    for (int i = 0; i < 100000; ++i) leaf = leaf->AppendChild(L"a", L"");
    leaf->value = L"x";
    XmlWriteOptions options;
    options.newline = false;
    const std::wstring xml = root->GetXml(options);
    // The 100000 elements above the leaf take 7 characters each, "<a>" and "</a>". The leaf adds 3
    // + 1 + 4, which makes 700008.
    EXPECT_EQ(xml.size(), 100000u * 7 + 3 + 1 + 4);
    EXPECT_EQ(xml.substr(100000 * 3, 8), L"<a>x</a>");
    root->Close();
    EXPECT_EQ(root->GetChildCount(), 0u);
    // Close has dropped the old chain, so leaf must start from the root again. The second chain is
    // there for the destructor to take down.
    leaf = root.get();
    for (int i = 0; i < 100000; ++i) leaf = leaf->AppendChild(L"a", L"");
    root.reset();
}

TEST(XmlHardening, EveryPrefixOfADocumentLoadsOrFailsWithoutOverrun) {
    const std::wstring document =
        L"<?xml version=\"1.0\"?><!--c--><R a=\"1\\\"\" b='x' c=y d><A>t\\<&amp;</A ><B/><C/ >"
        L"<![CDATA[d]]><!--e-->z</R \t><X>\\";
    // Runs up to and including the full length, so both the empty text and the whole document are
    // tried.
    for (std::size_t length = 0; length <= document.size(); ++length) {
        ExactText text(std::wstring_view(document).substr(0, length));
        for (bool force : {false, true}) {
            XmlParseOptions options;
            options.forceParse = force;
            XmlNode node;
            const wchar_t* end = node.Load(text.c_str(), options);
            if (end != nullptr) {
                EXPECT_GE(text.OffsetOf(end), 0);
                // A position equal to length is allowed: it is the terminating NUL.
                EXPECT_LE(static_cast<std::size_t>(text.OffsetOf(end)), length);
            }
            if (options.errorOccurred) {
                EXPECT_GE(text.OffsetOf(options.errorPosition), 0);
                EXPECT_LE(static_cast<std::size_t>(text.OffsetOf(options.errorPosition)), length);
            }
            // Checked after failures as well, since a failed Load can leave a partly built tree
            // behind.
            EXPECT_TRUE(LinksAreConsistent(node));
        }
    }
}

}  // namespace

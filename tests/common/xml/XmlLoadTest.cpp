/*
 * Loads small texts and compares the resulting tree, in the compact form that Describe gives, with
 * the expected one. Most of the grammar is covered by a table that drives one parameterised test,
 * which also checks the returned position, the links between nodes and the absence of an error
 * record. The separate tests deal with node kinds, forced parsing, options, loading twice into one
 * node and the stability of child addresses.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/common/xml/XmlTestSupport.h"
#include "common/xml/XmlNode.h"

using common::XmlNode;
using common::XmlNodeKind;
using common::XmlParseOptions;

namespace {

struct LoadCase {
    const wchar_t* text;
    const wchar_t* tree;            // Describe() of the loaded node
    std::optional<std::wstring> rest;  // text after the returned position; nullopt: Load failed
};

// GoogleTest finds this by its name and argument type and uses it to show a failing row by its
// text.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << testing::PrintToString(std::wstring(c.text)); }

class XmlLoadCases : public testing::TestWithParam<LoadCase> {};

TEST_P(XmlLoadCases, BuildsTreeAndReturnsPosition) {
    const LoadCase& c = GetParam();
    ExactText text(c.text);
    XmlParseOptions options;
    XmlNode node;
    const wchar_t* end = node.Load(text.c_str(), options);
    if (c.rest) {
        // Must be an ASSERT, as building a std::wstring from a null pointer on the next line is
        // undefined.
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(std::wstring(end), *c.rest);
    } else {
        EXPECT_EQ(end, nullptr);
    }
    // The tree is compared for failed loads too: "<A b=\"1" fails, but leaves A with an empty
    // attribute b.
    EXPECT_EQ(Describe(node), c.tree);
    EXPECT_TRUE(LinksAreConsistent(node));
    EXPECT_FALSE(options.errorOccurred);
}

// Later rows build on a few rules. A blank value gives way to the next text run, so the indented
// <R> ends up with its last run, "\r\n", while "x" in "<A>x<B/>y</A>" stays. An unquoted attribute
// value runs up to '>', spaces and slashes permitting: "b=c/" gives "c/", and the element then
// still needs its closing tag. CDATA is kept as written, without decoding or escapes.
const LoadCase kLoadCases[] = {
    // Elements, empty elements and what surrounds them.
    {L"<A>Hello</A>tail", L"A\"Hello\"", L"tail"},
    {L"<A/>rest", L"A", L"rest"},
    {L"<A />", L"A", L""},
    {L"ignored text <A>x</A>", L"A\"x\"", L""},
    {L"</A>", L"", L"</A>"},
    {L"<A></A>", L"A", L""},
    {L"<A\tb=\"1\"/>", L"A(b=1)", L""},
    {L"<A\r\n/>", L"A", L""},
    {L"<A>1</  A>", L"A\"1\"", L""},
    {L"<R><A>1</A><A>2</A></R>", L"R[A\"1\",A\"2\"]", L""},
    {L"<R>\r\n\t<A>1</A>\r\n\t<B/>\r\n</R>\r\n", L"R\"\r\n\"[A\"1\",B]", L"\r\n"},
    // References: only whole table references are decoded, once.
    {L"<A>a &lt; b &amp;amp; c</A>", L"A\"a < b &amp; c\"", L""},
    {L"<A>&ampx; &#65; &lt</A>", L"A\"&ampx; &#65; &lt\"", L""},
    {L"<A b=\"&lt;x&gt;\" c='&quot;'/>", L"A(b=<x>,c=\")", L""},
    // Escapes: a single backslash disappears, a doubled one stays single, an escaped '<' is text.
    {L"<P>C:\\\\Fonts\\\\a.ttf</P>", L"P\"C:\\Fonts\\a.ttf\"", L""},
    {L"<P>C:\\Fonts\\a.ttf</P>", L"P\"C:Fontsa.ttf\"", L""},
    {L"<A>\\<b\\></A>", L"A\"<b>\"", L""},
    {L"<A b=\"say \\\"hi\\\"\"/>", L"A(b=say \"hi\")", L""},
    // Attributes: quoted, unquoted, bare, and the unquoted value that swallows "/".
    {L"<A b=1 c='x y' d></A>", L"A(b=1,c=x y,d=)", L""},
    {L"<A b = \"1\" />", L"A(b=1)", L""},
    {L"<A b=\"1\"c=\"2\"/>", L"A(b=1,c=2)", L""},
    {L"<A b=c/></A>", L"A(b=c/)", L""},
    {L"<A b=x\ty>v</A>", L"A(b=x\ty)\"v\"", L""},
    // Only the first non-blank text run is kept.
    {L"<A>x<B/>y</A>", L"A\"x\"[B]", L""},
    {L"<A>  <B/>y</A>", L"A\"y\"[B]", L""},
    {L"<A>x<B/>", L"A\"x\"[B]", L""},
    {L"<A>1</A >", L"A\"1\"", L">"},
    {L"<R><A>1</A ></R>", L"R\">\"[A\"1\"]", L""},
    // Comments, CDATA and processing instructions.
    {L"<A><!--note--><B/></A>", L"A[#COMMENT\"note\",B]", L""},
    {L"<A>x<!--c-->y<B/></A>", L"A\"x\"[#COMMENT\"c\",B]", L""},
    {L"<A><!----></A>", L"A[#COMMENT]", L""},
    {L"<!--c--><A/>", L"A", L""},
    {L"<![CDATA[z]]> <A/>", L"A", L""},
    {L"<?xml version=\"1.0\"?>\r\n<!-- a -->\r\n<A/>", L"A", L""},
    {L"<A><![cdata[x<y]]></A>", L"A[#CDATA\"x<y\"]", L""},
    {L"<A><![CDATA[a &lt; \\b]]></A>", L"A[#CDATA\"a &lt; \\b\"]", L""},
    {L"<A><?pi x?><B/></A>", L"A[B]", L""},
    // Failures that record no error.
    {L"no tag at all", L"", std::nullopt},
    {L"", L"", std::nullopt},
    {L"<A", L"", std::nullopt},
    {L"<A ", L"A", std::nullopt},
    {L"<A b=\"1\"", L"A(b=1)", std::nullopt},
    {L"<A b=\"1", L"A(b=)", std::nullopt},
    {L"<A b=1", L"A(b=)", std::nullopt},
    {L"<A>x<B/> ", L"A\"x\"[B]", std::nullopt},
};

// Each row becomes a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Table, XmlLoadCases, testing::ValuesIn(kLoadCases));

TEST(XmlLoad, CommentAndCdataChildrenHaveTheirKinds) {
    XmlParseOptions options;
    XmlNode node;
    ASSERT_NE(node.Load(L"<A><!--n--><![CDATA[c]]><B/></A>", options), nullptr);
    ASSERT_EQ(node.children.size(), 3u);
    EXPECT_EQ(node.children[0]->kind, XmlNodeKind::Comment);
    EXPECT_EQ(node.children[1]->kind, XmlNodeKind::Cdata);
    EXPECT_EQ(node.children[2]->kind, XmlNodeKind::Element);
}

TEST(XmlLoad, ForceParseAcceptsAMismatchedClosingTag) {
    XmlParseOptions options;
    options.forceParse = true;
    XmlNode node;
    // With forceParse the stray </C> is passed over without closing A. D is therefore still read
    // as a child of A, and </A> ends the element just before "tail".
    const wchar_t* end = node.Load(L"<A><B>1</B></C><D/></A>tail", options);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(std::wstring(end), L"tail");
    EXPECT_EQ(Describe(node), L"A[B\"1\",D]");
    EXPECT_FALSE(options.errorOccurred);
}

TEST(XmlLoad, OptionsChangeHowValuesAreCopied) {
    struct OptionCase {
        const wchar_t* what;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*set)(XmlParseOptions&);
        const wchar_t* text;
        const wchar_t* tree;
    };
    // Trimming also takes off U+00A0 and U+3000, but leaves the space inside "x y". With '^' as
    // the escape character "a^^b^c\\d" becomes "a^bc\\d": the doubled one stays single, the lone
    // one goes, and the backslash is ordinary text.
    const OptionCase cases[] = {
        {L"trim", [](XmlParseOptions& o) { o.trimValue = true; }, L"<A b=\" v \u3000\">\u00A0 x y\t</A>",
         L"A(b=v)\"x y\""},
        {L"trimmed to nothing keeps the value", [](XmlParseOptions& o) { o.trimValue = true; },
         L"<A>   <B/>  y </A>", L"A\"y\"[B]"},
        {L"no decoding", [](XmlParseOptions& o) { o.decodeEntities = false; }, L"<A b='&lt;'>&amp;</A>",
         L"A(b=&lt;)\"&amp;\""},
        {L"no table", [](XmlParseOptions& o) { o.entities = nullptr; }, L"<A>&amp;</A>", L"A\"&amp;\""},
        {L"no escape character", [](XmlParseOptions& o) { o.escapeChar = 0; }, L"<P>C:\\Fonts</P>",
         L"P\"C:\\Fonts\""},
        {L"another escape character", [](XmlParseOptions& o) { o.escapeChar = L'^'; }, L"<P>a^^b^c\\d</P>",
         L"P\"a^bc\\d\""},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.what)));
        // New options for each case, so that one case's setting does not reach the next.
        XmlParseOptions options;
        c.set(options);
        XmlNode node;
        EXPECT_NE(node.Load(c.text, options), nullptr);
        EXPECT_EQ(Describe(node), c.tree);
    }
}

TEST(XmlLoad, SecondLoadKeepsANonBlankValueAndANameThatIsNotReplaced) {
    XmlParseOptions options;
    XmlNode node;
    ASSERT_NE(node.Load(L"<A x='1'>old<C/></A>", options), nullptr);
    ASSERT_NE(node.Load(L"<B>new</B>", options), nullptr);
    // The second Load replaces the name, the attributes and the children, but "old" is not blank
    // and so outlives "new".
    EXPECT_EQ(Describe(node), L"B\"old\"");

    node.name = L"KEEP";
    node.value = L" ";
    // This tag has no name, so the node keeps KEEP, and the closing tag has to match that kept
    // name. The value was set to a blank, which lets "fresh" in.
    ASSERT_NE(node.Load(L"< y=\"2\">fresh</KEEP>", options), nullptr);
    EXPECT_EQ(Describe(node), L"KEEP(y=2)\"fresh\"");
}

TEST(XmlLoad, ChildrenKeepTheirAddressesWhileSiblingsAreAdded) {
    XmlParseOptions options;
    XmlNode node;
    std::wstring text = L"<R>";
    for (int i = 0; i < 500; ++i) text += L"<F>" + std::to_wstring(i) + L"</F>";
    text += L"</R>";
    ASSERT_NE(node.Load(text.c_str(), options), nullptr);
    ASSERT_EQ(node.GetChildCount(), 500u);
    // The list holds pointers, so when it grows those may move but the nodes do not. Code may
    // therefore hold on to a child while siblings are appended.
    XmlNode* first = node.children.front().get();
    for (int i = 0; i < 100; ++i) node.AppendChild(L"G", L"");
    EXPECT_EQ(first->value, L"0");
    EXPECT_EQ(node.children.front().get(), first);
    EXPECT_EQ(node.children[499]->value, L"499");
}

}  // namespace

/*
 * Compares the exact text that GetXml produces, down to line breaks, tabs and the space after each
 * attribute. Trees are built by hand or loaded first, then written under different
 * XmlWriteOptions. The last tests load the written text again, since writer and reader must agree
 * on references and on the escape character for values to survive.
 */
#include <gtest/gtest.h>

#include "tests/common/xml/XmlTestSupport.h"
#include "common/xml/XmlNode.h"

using common::XmlAttr;
using common::XmlNode;
using common::XmlParseOptions;
using common::XmlWriteOptions;

namespace {

TEST(XmlWrite, IndentedLayout) {
    XmlWriteOptions options;
    XmlNode root;
    root.name = L"ROOT";
    root.AppendChild(L"A", L"1");
    root.AppendChild(L"B", L"");
    // The line break comes before each tag and not after it, so the text starts with one and ends
    // without.
    EXPECT_EQ(root.GetXml(options), L"\r\n<ROOT>\r\n\t<A>1</A>\r\n\t<B/>\r\n</ROOT>");
    EXPECT_EQ(options.indentDepth, 0);
}

TEST(XmlWrite, SingleElements) {
    struct WriteCase {
        const wchar_t* value;
        const wchar_t* xml;
    };
    // A value of white space only is written as nothing, but still gives an open and a close tag
    // instead of <A/>. A value that already looks like a reference is encoded again, "&lt;" to
    // "&amp;lt;", so that it loads back unchanged.
    const WriteCase cases[] = {
        {L"", L"\r\n<A/>"},
        {L"v", L"\r\n<A>v</A>"},
        {L" \t\r\n", L"\r\n<A></A>"},
        {L"a < b & \"c\"", L"\r\n<A>a &lt; b &amp; &quot;c&quot;</A>"},
        {L"a &lt; b", L"\r\n<A>a &amp;lt; b</A>"},
    };
    for (const WriteCase& c : cases) {
        XmlWriteOptions options;
        XmlNode node;
        node.name = L"A";
        node.value = c.value;
        EXPECT_EQ(node.GetXml(options), c.xml);
    }
}

TEST(XmlWrite, EveryAttributeIsFollowedByASpace) {
    XmlWriteOptions options;
    XmlParseOptions parse;
    XmlNode node;
    ASSERT_NE(node.Load(L"<A b='1' c='x&lt;\"y' e />", parse), nullptr);
    // The references are decoded on loading and made anew here, which is why the bare quote in c
    // comes out as &quot;. The attribute e had no value and gets an empty one.
    EXPECT_EQ(node.GetXml(options), L"\r\n<A b=\"1\" c=\"x&lt;&quot;y\" e=\"\" />");
    node.value = L"v";
    EXPECT_EQ(node.GetXml(options), L"\r\n<A b=\"1\" c=\"x&lt;&quot;y\" e=\"\" >v</A>");
}

TEST(XmlWrite, NestedContentWithValueCommentAndCdata) {
    XmlWriteOptions options;
    XmlParseOptions parse;
    XmlNode root;
    ASSERT_NE(root.Load(L"<R>text<G><!--a<b--><F>1</F></G><![CDATA[x<&y]]><E> </E></R>", parse), nullptr);
    // The element's own text follows its children on a line of its own, although it came first in
    // the source. Comment and CDATA content is written without encoding.
    const std::wstring expected =
        L"\r\n<R>"
        L"\r\n\t<G>"
        L"\r\n\t\t<!--a<b-->"
        L"\r\n\t\t<F>1</F>"
        L"\r\n\t</G>"
        L"\r\n\t<![CDATA[x<&y]]>"
        L"\r\n\t<E></E>"
        L"\r\n\ttext"
        L"\r\n</R>";
    EXPECT_EQ(root.GetXml(options), expected);
    EXPECT_EQ(options.indentDepth, 0);
}

TEST(XmlWrite, OptionsAreHonoured) {
    XmlNode root;
    root.name = L"R";
    root.value = L"v&";
    XmlNode* a = root.AppendChild(L"A", L"'1'");
    a->attributes.push_back(std::make_unique<XmlAttr>(XmlAttr{L"k", L"<'>", a}));

    XmlWriteOptions flat;
    flat.newline = false;
    EXPECT_EQ(root.GetXml(flat), L"<R><A k=\"&lt;&apos;&gt;\" >&apos;1&apos;</A>v&amp;</R>");

    XmlWriteOptions raw;
    raw.encodeEntities = false;
    raw.quoteChar = L'\'';
    // The starting depth shifts the whole tree: the root gets two tabs, its child three. The write
    // must bring the field back to 2, not to 0.
    raw.indentDepth = 2;
    EXPECT_EQ(root.GetXml(raw), L"\r\n\t\t<R>\r\n\t\t\t<A k='<'>' >'1'</A>\r\n\t\t\tv&\r\n\t\t</R>");
    EXPECT_EQ(raw.indentDepth, 2);

    XmlWriteOptions noTable;
    noTable.entities = nullptr;
    // Written by itself, a child starts at the depth in the options, whatever its place in the
    // tree. Without a table nothing is encoded.
    EXPECT_EQ(a->GetXml(noTable), L"\r\n<A k=\"<'>\" >'1'</A>");
}

TEST(XmlWrite, WrittenTextLoadsBackToTheSameTree) {
    const wchar_t* text =
        L"<?xml version=\"1.0\"?><CATALOGUE><GROUPLIST><GROUP><GroupName>명조 &amp; 고딕</GroupName>"
        L"<PACKAGE><PACKAGENAME>한바라 \U0001F600</PACKAGENAME><InstallURL>http://x/?a=1&amp;b=&lt;2&gt;</InstallURL>"
        L"<FONTLIST><FONTFILE><ACTIVE>1</ACTIVE><FAVORITE/></FONTFILE><!--kept--></FONTLIST></PACKAGE>"
        L"</GROUP></GROUPLIST><SESSIONID a=\"q&quot;\">s</SESSIONID></CATALOGUE>";
    XmlParseOptions parse;
    XmlWriteOptions write;
    XmlNode first;
    ASSERT_NE(first.Load(text, parse), nullptr);
    const std::wstring written = first.GetXml(write);
    XmlNode second;
    ASSERT_NE(second.Load(written.c_str(), parse), nullptr);
    // Blank values are left out because the indentation of the written text loads as white space
    // values in elements that had none.
    EXPECT_EQ(Describe(second, false), Describe(first, false));
    EXPECT_EQ(second.GetXml(write), written);
    EXPECT_FALSE(parse.errorOccurred);
}

TEST(XmlWrite, EscapeCharactersAreDoubledSoThatValuesLoadBack) {
    XmlParseOptions parse;
    XmlWriteOptions write;
    XmlNode node;
    node.name = L"P";
    // Ends in a backslash on purpose: written singly, it would escape the '<' of the closing tag
    // on loading. The attribute's lone backslash would do the same to its closing quote.
    node.value = L"C:\\Fonts\\";
    node.attributes.push_back(std::make_unique<XmlAttr>(XmlAttr{L"d", L"\\", &node}));
    const std::wstring written = node.GetXml(write);
    EXPECT_EQ(written, L"\r\n<P d=\"\\\\\" >C:\\\\Fonts\\\\</P>");
    XmlNode reloaded;
    ASSERT_NE(reloaded.Load(written.c_str(), parse), nullptr);
    EXPECT_EQ(reloaded.value, L"C:\\Fonts\\");
    EXPECT_EQ(reloaded.attributes[0]->value, L"\\");

    // Without an escape character on the reading side, nothing is doubled.
    XmlWriteOptions plain;
    plain.escapeChar = 0;
    EXPECT_EQ(node.GetXml(plain), L"\r\n<P d=\"\\\" >C:\\Fonts\\</P>");
}

}  // namespace

/*
 * Feeds broken texts to XmlNode::Load and checks what it leaves in the XmlParseOptions passed
 * along. A failed Load returns nullptr, and for some failures it also fills in an error code, a
 * message and a position inside the text. Options and node may be used for several parses, so the
 * record must be cleared for each one, while the node keeps what was read before the failure.
 */
#include <gtest/gtest.h>

#include "tests/common/xml/XmlTestSupport.h"
#include "common/xml/XmlNode.h"

using common::XmlNode;
using common::XmlParseError;
using common::XmlParseOptions;

namespace {

struct ErrorCase {
    const wchar_t* text;
    XmlParseError code;
    const wchar_t* message;
    long position;  // offset of the recorded error position
};

TEST(XmlLoadErrors, RecordCodeMessageAndPosition) {
    // Positions count from the start of the text. In "<A><B>1</B></C>" the closing tag that does
    // not fit ends at 15, and that is the position. An attribute error points at the attribute's
    // name, as at the b in "<A b" (3). Closing names are compared with case, so </a> does not
    // close <A>.
    const ErrorCase cases[] = {
        {L"<A/ >", XmlParseError::ElementNotClosed, L"Element must be closed.", 3},
        {L"<A>text", XmlParseError::CloseTagMissing, L"A must be closed with </A>", 3},
        {L"<A b=c/>", XmlParseError::CloseTagMissing, L"A must be closed with </A>", 8},
        {L"<>", XmlParseError::CloseTagMissing, L" must be closed with </>", 2},
        {L"<A><B/>", XmlParseError::CloseTagMissing, L"it must be closed with </A>", 7},
        {L"<A>x\\", XmlParseError::CloseTagMissing, L"A must be closed with </A>", 3},
        {L"<A><B/>\\<", XmlParseError::CloseTagMissing, L"it must be closed with </A>", 7},
        {L"<A>1</A", XmlParseError::CloseTagMissing, L"it must be closed with </A>", 6},
        {L"<A><B>1</B></C>", XmlParseError::CloseTagMismatch, L"'<A> ... </C>' is not wel-formed.", 15},
        {L"<A>1</a >x", XmlParseError::CloseTagMismatch, L"'<A> ... </a>' is not wel-formed.", 8},
        {L"<R><A><B>1</C></A></R>", XmlParseError::CloseTagMismatch, L"'<B> ... </C>' is not wel-formed.", 14},
        {L"<A b", XmlParseError::AttributeError, L"<A> attribute has error ", 3},
        {L"<A b=\"1\" c", XmlParseError::AttributeError, L"<A> attribute has error ", 9},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        ExactText text(c.text);
        XmlParseOptions options;
        XmlNode node;
        EXPECT_EQ(node.Load(text.c_str(), options), nullptr);
        EXPECT_TRUE(options.errorOccurred);
        EXPECT_EQ(options.errorCode, c.code);
        EXPECT_EQ(options.errorText, c.message);
        // OffsetOf gives -1 for a null position, so a record without a position fails here.
        EXPECT_EQ(text.OffsetOf(options.errorPosition), c.position);
    }
}

// Options passed from parse to parse carry no earlier parse's error: each Load's record is its
// own (within one parse, the first error is the one that explains).
TEST(XmlLoadErrors, EachParseKeepsItsOwnError) {
    XmlParseOptions options;
    XmlNode node;
    EXPECT_EQ(node.Load(L"<A>text", options), nullptr);
    EXPECT_EQ(options.errorCode, XmlParseError::CloseTagMissing);

    // The pointer is kept because errorPosition points into the caller's own text; second + 15 is
    // its terminating NUL.
    const wchar_t* second = L"<A><B>1</B></C>";
    EXPECT_EQ(node.Load(second, options), nullptr);
    EXPECT_EQ(options.errorCode, XmlParseError::CloseTagMismatch);
    EXPECT_EQ(options.errorText, L"'<A> ... </C>' is not wel-formed.");
    EXPECT_EQ(options.errorPosition, second + 15);

    EXPECT_EQ(node.Load(L"plain text", options), nullptr);
    EXPECT_FALSE(options.errorOccurred) << "a failure without a record keeps none of the last";
    // Sets a record again, so that the successful Load after it has something to clear.
    EXPECT_EQ(node.Load(L"<A>text", options), nullptr);
    EXPECT_NE(node.Load(L"<A/>", options), nullptr);
    EXPECT_FALSE(options.errorOccurred);
    EXPECT_EQ(options.errorCode, XmlParseError::None);
    EXPECT_TRUE(options.errorText.empty());
    EXPECT_EQ(options.errorPosition, nullptr);
}

TEST(XmlLoadErrors, FailuresWithoutARecord) {
    // Callers must test the returned pointer and not errorOccurred alone: all of these fail, yet
    // leave the flag false.
    const wchar_t* cases[] = {
        L"plain text",          L"<A",           L"<A b='1'",          L"<A  \t",
        L"<!-- never closed",   L"<?pi",         L"<A><!--x</A>",      L"<A><![CDATA[x</A>",
        L"<A><?pi </A>",        L"<A>x<B/>tail", L"<A b=\"x\\",
    };
    for (const wchar_t* c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c)));
        ExactText text(c);
        XmlParseOptions options;
        XmlNode node;
        EXPECT_EQ(node.Load(text.c_str(), options), nullptr);
        EXPECT_FALSE(options.errorOccurred);
        EXPECT_EQ(options.errorCode, XmlParseError::None);
    }
}

TEST(XmlLoadErrors, AnUnterminatedSectionKeepsNothingOfIt) {
    XmlParseOptions options;
    XmlNode node;
    // The elements read before the cut stay in the node, but the unfinished comment adds no child.
    // The next Load on the same node then drops B.
    EXPECT_EQ(node.Load(L"<A><B/><!--half", options), nullptr);
    EXPECT_EQ(Describe(node), L"A[B]");
    EXPECT_EQ(node.Load(L"<A><![CDATA[half]]", options), nullptr);
    EXPECT_EQ(Describe(node), L"A");
}

}  // namespace

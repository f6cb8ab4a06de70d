/*
 * Checks the five-entry default entity table and a few custom ones by running text through
 * EncodeReferences and DecodeReferences. Encoding swaps each listed character for its reference,
 * and decoding goes over the text once and turns back just the references that stand there whole.
 */
#include <gtest/gtest.h>

#include "common/xml/XmlNode.h"

using common::DefaultEntities;
using common::XmlEntityTable;

namespace {

TEST(XmlEntityTable, DefaultTableHoldsFiveReferencesInOrder) {
    ASSERT_EQ(DefaultEntities.entries.size(), 5u);
    const wchar_t characters[] = {L'&', L'"', L'\'', L'<', L'>'};
    const wchar_t* references[] = {L"&amp;", L"&quot;", L"&apos;", L"&lt;", L"&gt;"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(DefaultEntities.entries[i].character, characters[i]);
        EXPECT_EQ(DefaultEntities.entries[i].reference, references[i]);
    }
}

TEST(XmlEntityTable, EncodeAndDecode) {
    struct Case {
        const wchar_t* plain;
        const wchar_t* encoded;
    };
    const Case both[] = {
        {L"", L""},
        {L"plain 한글", L"plain 한글"},
        {L"a<b>&\"c'", L"a&lt;b&gt;&amp;&quot;c&apos;"},
        {L"&&", L"&amp;&amp;"},
        {L"\U0001F600<", L"\U0001F600&lt;"},
    };
    for (const Case& c : both) {
        EXPECT_EQ(DefaultEntities.EncodeReferences(c.plain), c.encoded);
        EXPECT_EQ(DefaultEntities.DecodeReferences(c.encoded), c.plain);
    }
    // These pairs hold for decoding alone: the plain "&ampx" would encode to "&amp;ampx", not back
    // to itself.
    const Case decodeOnly[] = {
        {L"&lt;", L"&amp;lt;"},        // one pass only
        {L"&ampx", L"&ampx"},          // no semicolon: not a reference
        {L"&#65; &x; &", L"&#65; &x; &"},
        {L"&&lt", L"&&lt"},
        {L"&<", L"&&lt;"},
    };
    for (const Case& c : decodeOnly) EXPECT_EQ(DefaultEntities.DecodeReferences(c.encoded), c.plain);
}

TEST(XmlEntityTable, FirstMatchingEntryWinsInACustomTable) {
    // The order of entries matters: "&a;" decodes to x, the first entry that has it. The empty
    // reference of z encodes to nothing and must match nowhere in decoding.
    XmlEntityTable table{{{L'x', L"&a;"}, {L'y', L"&a;"}, {L'\u00E9', L"&eacute;"}, {L'x', L"&other;"}, {L'z', L""}}};
    EXPECT_EQ(table.EncodeReferences(L"x\u00E9z"), L"&a;&eacute;");
    EXPECT_EQ(table.DecodeReferences(L"&a;&eacute;&other;"), L"x\u00E9x");
    // A reference need not start with '&', so decoding cannot look for ampersands alone.
    XmlEntityTable wideStart{{{L'-', L"\u00B7\u00B7"}}};
    EXPECT_EQ(wideStart.DecodeReferences(L"a\u00B7\u00B7b\u00B7"), L"a-b\u00B7");
}

}  // namespace

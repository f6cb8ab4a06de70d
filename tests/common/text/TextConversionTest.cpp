#include "common/text/TextConversion.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>

using common::AnsiToWide;
using common::Cp949ToWide;
using common::Utf8ToWide;
using common::WideToAnsi;
using common::WideToCp949;
using common::WideToUtf8;

namespace {

// Wide literals are UTF-32 on the host; these tests only use characters of the BMP in them and
// spell surrogates out as code units.
struct Cp949Case {
    const wchar_t* text;
    std::string bytes;
};

TEST(TextConversion, Cp949HoldsKoreanTextBothWays) {
    const Cp949Case cases[] = {
        {L"", ""},
        {L"<FONT NAME=\"a&b\"/>", "<FONT NAME=\"a&b\"/>"},
        {L"가", "\xB0\xA1"},
        {L"한글 폰트", "\xC7\xD1\xB1\xDB \xC6\xF9\xC6\xAE"},
        {L"\xAC02", "\x81\x41"},           // a syllable only the extended (UHC) range holds
        {L"\x4E00", "\xEC\xE9"},           // Hanja
        {L"\x00B7\x20AC\x2015\xFF5E\x3000", "\xA1\xA4\xA2\xE6\xA1\xAA\xA2\xA6\xA1\xA1"},
        {L"\x0080\xF8F7", "\x80\xFF"},     // the two single bytes above ASCII
        {L"\xE000\xE05D\xE05E\xE0BB", "\xC9\xA1\xC9\xFE\xFE\xA1\xFE\xFE"},  // user-defined area
        // ASCII runs are widened eight bytes at a time: Korean before, inside and after them.
        {L"<FILENAME>가</FILENAME>", "<FILENAME>\xB0\xA1</FILENAME>"},
        {L"가1234567한abcdefgh", "\xB0\xA1" "1234567\xC7\xD1" "abcdefgh"},
        {L"12345678가", "12345678\xB0\xA1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        EXPECT_EQ(WideToCp949(c.text), c.bytes);
        EXPECT_EQ(Cp949ToWide(c.bytes), c.text);
    }
    const std::wstring withNul(L"a\0\xAC00", 3);
    EXPECT_EQ(Cp949ToWide(WideToCp949(withNul)), withNul);
}

TEST(TextConversion, Cp949WritesItsDefaultCharacterForWhatItCannotHold) {
    const struct {
        std::wstring text;
        std::string bytes;
    } cases[] = {
        {L"\x00E0", "?"},            // no best fit to "a"
        {L"\x00C0", "?"},
        {L"\x00A2", "?"},            // no best fit to the full-width cent sign
        {L"\x2014", "?"},
        {L"\xFFFD", "?"},
        {L"\x00A0", "?"},
        {L"x\x00E0y\xAC00", "x?y\xB0\xA1"},
        {std::wstring{L'a', wchar_t(0xD83D), wchar_t(0xDE00), L'b'}, "a??b"},  // each half of a pair
        {std::wstring{wchar_t(0xD800)}, "?"},                                 // lone high at the end
        {std::wstring{wchar_t(0xDC00), L'a'}, "?a"},                          // lone low
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(WideToCp949(c.text), c.bytes);
    }
}

TEST(TextConversion, Cp949ReadsBrokenBytesAsTheDefaultCharacter) {
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"\x81", L"?"},                          // a lead byte at the end
        {"\x81 ", L"?"},                         // a lead byte takes the next byte with it
        {"\xA1<a", L"?a"},
        {std::string("\x81\0A", 3), std::wstring(L"?\0A", 3)},  // but never a NUL
        {"\xC6\x53", L"?"},                      // an undefined pair
        {"\xA2\xE8" "A\xB0\xA1", L"?A\xAC00"},
        {"\xA1\x7F\xB0\xA1", L"?\xAC00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        EXPECT_EQ(Cp949ToWide(c.bytes), c.text);
    }
}

TEST(TextConversion, ConversionsStopAtTheEndOfTheirInput) {
    const std::string bytes = "\xB0\xA1\xB3\xAA";  // "가나"
    EXPECT_EQ(Cp949ToWide(std::string_view(bytes).substr(0, 3)), L"\xAC00?");
    const std::wstring pair{L'a', wchar_t(0xD83D), wchar_t(0xDE00)};
    EXPECT_EQ(WideToCp949(std::wstring_view(pair).substr(0, 2)), "a?");
    EXPECT_EQ(WideToUtf8(std::wstring_view(pair).substr(0, 2)), "a\xEF\xBF\xBD");
    const std::string utf8 = "\xEA\xB0\x80";  // "가"
    EXPECT_EQ(Utf8ToWide(std::string_view(utf8).substr(0, 2)), L"\xFFFD");
}

// Every pair the code page defines reads back to the same pair: the two directions agree on the
// whole table, on both builds.
TEST(TextConversion, Cp949PairsRoundTrip) {
    int defined = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x41; trail <= 0xFE; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::wstring text = Cp949ToWide(pair);
            ASSERT_EQ(text.size(), 1u) << std::hex << lead << " " << trail;
            if (text == L"?") continue;
            ++defined;
            ASSERT_EQ(WideToCp949(text), pair) << std::hex << lead << " " << trail;
        }
    }
    EXPECT_EQ(defined, 17048 + 188);  // the code page's pairs and its user-defined area
}

TEST(TextConversion, Utf8BothWays) {
    const struct {
        std::wstring text;
        std::string bytes;
    } cases[] = {
        {L"", ""},
        {L"plain", "plain"},
        {L"\x00E9\xAC00\x20AC", "\xC3\xA9\xEA\xB0\x80\xE2\x82\xAC"},
        {std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}, "\xF0\x9F\x98\x80"},
        {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(WideToUtf8(c.text), c.bytes);
        EXPECT_EQ(Utf8ToWide(c.bytes), c.text);
    }
    EXPECT_EQ(WideToUtf8(std::wstring{wchar_t(0xD800), L'a', wchar_t(0xDC00)}), "\xEF\xBF\xBD" "a\xEF\xBF\xBD");
}

TEST(TextConversion, Utf8ReadsEachBrokenPieceAsOneReplacementCharacter) {
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"\xC3", L"\xFFFD"},
        {"\xC3(", L"\xFFFD("},
        {"\xE2\x82", L"\xFFFD"},
        {"\xE2\x82(", L"\xFFFD("},
        {"\xF0\x9F\x98", L"\xFFFD"},
        {"\xC0\xAF", L"\xFFFD\xFFFD"},  // overlong
        {"\x80\x80", L"\xFFFD\xFFFD"},
        {"\xFF" "a", L"\xFFFD" L"a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Utf8ToWide(c.bytes), c.text);
    }
    // Encoded surrogates and code points above U+10FFFF: the host gives one U+FFFD per byte
    // (the Unicode practice); Wine 8 folds the first two bytes into one. Both give only U+FFFD.
    for (const std::string bytes : {"\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        const std::wstring text = Utf8ToWide(bytes);
        EXPECT_GE(text.size(), bytes.size() - 1);
        EXPECT_EQ(text.find_first_not_of(L'\xFFFD'), std::wstring::npos);
    }
}

TEST(TextConversion, AnsiCarriesAsciiOnEveryCodePage) {
    const std::wstring text = L"Glyphard 1.0 <font>";
    EXPECT_EQ(WideToAnsi(text), "Glyphard 1.0 <font>");
    EXPECT_EQ(AnsiToWide("Glyphard 1.0 <font>"), text);
#ifndef _WIN32
    // The host stands in for a Korean system.
    EXPECT_EQ(WideToAnsi(L"한글\x00E0"), WideToCp949(L"한글\x00E0"));
    EXPECT_EQ(AnsiToWide("\xC7\xD1\xB1\xDB"), L"한글");
#endif
}

#ifdef _WIN32
// A user whose locale differs from the system's: names derived in the ANSI code page follow the
// thread's locale, so they match the stored files that user's program made.
TEST(TextConversion, AnsiFollowsTheThreadsLocale) {
    const LCID before = ::GetThreadLocale();
    ASSERT_TRUE(::SetThreadLocale(MAKELCID(MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN), SORT_DEFAULT)));
    const std::string korean = WideToAnsi(L"한글");
    const std::wstring back = AnsiToWide("\xC7\xD1\xB1\xDB");
    ASSERT_TRUE(::SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)));
    const std::string western = WideToAnsi(L"\x00E0");
    ::SetThreadLocale(before);

    EXPECT_EQ(korean, "\xC7\xD1\xB1\xDB");
    EXPECT_EQ(back, L"한글");
    EXPECT_EQ(western, "\xE0");
}
#endif

}  // namespace

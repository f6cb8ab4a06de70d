#include "common/codec/SymbolCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using common::Decode;
using common::Encode;
using common::EncodedSize;
using common::kPaddingSymbol;
using common::kSymbolTable;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string EncodeBytes(const Bytes& bytes) {
    std::string symbols;
    EXPECT_TRUE(Encode(bytes.data(), bytes.size(), symbols));
    return symbols;
}

// Four symbols yield three bytes, so a buffer as long as the text is enough; the extra byte keeps
// it non-empty for an empty text. Decode fills it before resize trims it to the returned count.
Bytes DecodeAll(std::string_view symbols) {
    Bytes output(symbols.size() + 1);
    output.resize(Decode(symbols, output.data(), output.size()));
    return output;
}

// strchr also matches the table's terminating NUL, so NUL is ruled out first.
bool IsSymbol(char c) { return c != '\0' && std::strchr(kSymbolTable, c) != nullptr; }

// Pinned output: documents written by one build must stay readable by every later build.
TEST(SymbolCodec, EncodesGroupsOfThreeBytesIntoFourSymbols) {
    // "Man" is 0x4D616E, which splits into the six-bit values 19, 22, 5 and 46, giving J, M, 5 and
    // k. The last two rows split into four values of 63 and four of 62, pinning the symbols at the
    // table's end.
    const struct {
        std::string bytes;
        std::string symbols;
    } cases[] = {
        {"", ""},
        {"M", "JG__"},
        {"Ma", "JM4_"},
        {"Man", "JM5k"},
        {"Many", "JM5kUG__"},
        {std::string(3, '\0'), "0000"},
        {"\xFF\xFF\xFF", "~~~~"},
        {"\xFB\xEF\xBE", "----"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbols);
        const std::string symbols = EncodeBytes(BytesOf(c.bytes));
        EXPECT_EQ(symbols, c.symbols);
        EXPECT_EQ(symbols.size() + 1, EncodedSize(c.bytes.size()));
        EXPECT_EQ(symbols.c_str()[symbols.size()], '\0');
        EXPECT_EQ(DecodeAll(symbols), BytesOf(c.bytes));
    }
}

TEST(SymbolCodec, PadsTheLastGroup) {
    // encodedSize counts the terminating NUL: four bytes need two groups, so 8 + 1 = 9, and the
    // lone byte in the second group takes two symbols and two paddings.
    const struct {
        std::size_t length;
        std::size_t encodedSize;
        std::size_t padding;
    } cases[] = {{0, 1, 0}, {1, 5, 2}, {2, 5, 1}, {3, 5, 0}, {4, 9, 2}, {5, 9, 1}, {6, 9, 0}, {300, 401, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string symbols = EncodeBytes(Bytes(c.length, 0x5A));
        EXPECT_EQ(EncodedSize(c.length), c.encodedSize);
        // Stops here on a wrong size, because a text shorter than its padding would make the range
        // below run backwards.
        ASSERT_EQ(symbols.size() + 1, c.encodedSize);
        EXPECT_EQ(static_cast<std::size_t>(std::count(symbols.begin(), symbols.end(), kPaddingSymbol)), c.padding);
        EXPECT_TRUE(std::all_of(symbols.begin(), symbols.end() - static_cast<std::ptrdiff_t>(c.padding), IsSymbol));
    }
}

// The first 65 entries sit at the index equal to their length, so entry 40 is a 40-byte text;
// append new samples after them. The fixed seed repeats the same bytes on each run.
std::vector<Bytes> SampleTexts() {
    std::vector<Bytes> texts;
    std::mt19937 random(949);
    for (std::size_t length = 0; length <= 64; ++length) {
        Bytes bytes(length);
        for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
        texts.push_back(bytes);
    }
    Bytes every(256);
    for (int i = 0; i < 256; ++i) every[i] = static_cast<std::uint8_t>(i);
    texts.push_back(every);
    texts.push_back(Bytes(1000, 0x00));
    texts.push_back(Bytes(1001, 0xFF));
    Bytes large(100003);
    for (auto& byte : large) byte = static_cast<std::uint8_t>(random());
    texts.push_back(large);
    return texts;
}

// What damage a stored or transmitted text may have picked up on its way.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& symbols);
};

// Inserts only between characters, never at either end: "JM5kUG" with every = 3 becomes "JM5",
// insert, "kUG". every must not be zero.
std::string Interleave(const std::string& symbols, std::size_t every, std::string_view insert) {
    std::string out;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0 && i % every == 0) out += insert;
        out += symbols[i];
    }
    return out;
}

// No row may insert a NUL, since that ends decoding. The foreign bytes include the padding symbol
// in mid-text, so padding has to be skipped there, not taken as the end.
const Damage kHarmlessDamage[] = {
    {"none", [](const std::string& s) { return s; }},
    {"padding removed",
     [](const std::string& s) {
         std::string out = s;
         out.erase(std::remove(out.begin(), out.end(), kPaddingSymbol), out.end());
         return out;
     }},
    {"line breaks every 76", [](const std::string& s) { return Interleave(s, 76, "\r\n"); }},
    {"line break every 3", [](const std::string& s) { return Interleave(s, 3, "\n"); }},
    {"spaces and tabs", [](const std::string& s) { return " \t" + Interleave(s, 5, " ") + "\t "; }},
    {"foreign bytes", [](const std::string& s) { return Interleave(s, 2, "_=+/\x80\xFF\x7F\x01") + "=="; }},
};

TEST(SymbolCodec, DecodesBackEveryTextDespiteHarmlessDamage) {
    for (const Damage& damage : kHarmlessDamage) {
        SCOPED_TRACE(damage.name);
        for (const Bytes& bytes : SampleTexts()) {
            const std::string damaged = damage.apply(EncodeBytes(bytes));
            ASSERT_EQ(DecodeAll(damaged), bytes) << bytes.size() << " bytes";
            ASSERT_EQ(Decode(damaged.c_str(), damaged.size(), Bytes(damaged.size()).data()), bytes.size());
        }
    }
}

TEST(SymbolCodec, TruncatedTextGivesTheCompleteGroupsAndWhatTheRestHolds) {
    const Bytes bytes = BytesOf("ABCDEF");
    const std::string symbols = EncodeBytes(bytes);  // two full groups
    // Seven symbols are one full group plus three, giving 3 + 2 = 5 bytes. Five symbols give only
    // 3, because the single leftover symbol carries six bits.
    const struct {
        std::size_t symbols;
        std::size_t bytes;
    } cases[] = {{8, 6}, {7, 5}, {6, 4}, {5, 3}, {4, 3}, {3, 2}, {2, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbols);
        EXPECT_EQ(DecodeAll(symbols.substr(0, c.symbols)), Bytes(bytes.begin(), bytes.begin() + c.bytes));
    }
}

TEST(SymbolCodec, StopsAtTheFirstNul) {
    // The explicit length keeps the NUL and the second group in the string; without it the literal
    // would end at the NUL.
    const std::string symbols("JM5k\0JM5k", 9);
    EXPECT_EQ(DecodeAll(symbols), BytesOf("Man"));
    Bytes output(16);
    EXPECT_EQ(Decode(symbols.c_str(), output.size(), output.data()), 3u);
    EXPECT_EQ(Decode(static_cast<const char*>(nullptr), output.size(), output.data()), 0u);
    EXPECT_EQ(DecodeAll(std::string("\0JM5k", 5)), Bytes());
}

TEST(SymbolCodec, NeverWritesPastItsCapacity) {
    constexpr std::uint8_t kGuard = 0xCC;
    const Bytes bytes = SampleTexts()[40];
    const std::string plain = EncodeBytes(bytes);
    for (const std::string& symbols : {plain, Interleave(plain, 7, "\r\n")}) {
        // Runs from no room to two bytes more than needed. Capacity 10 ends inside a group, yet
        // the first 10 bytes must arrive, and the 16 guard bytes behind them must stay untouched.
        for (std::size_t capacity = 0; capacity <= bytes.size() + 2; ++capacity) {
            SCOPED_TRACE(capacity);
            Bytes output(capacity + 16, kGuard);
            const std::size_t written = Decode(symbols, output.data(), capacity);
            ASSERT_EQ(written, std::min(capacity, bytes.size()));
            ASSERT_TRUE(std::equal(output.begin(), output.begin() + written, bytes.begin()));
            ASSERT_TRUE(std::all_of(output.begin() + capacity, output.end(), [](auto b) { return b == kGuard; }));
        }
    }
}

TEST(SymbolCodec, TextWithoutSymbolsDecodesToNothing) {
    for (const char* text : {"", "____", "\r\n \t", "=+/!@#$%^&*()"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(DecodeAll(text).empty());
    }
}

}  // namespace

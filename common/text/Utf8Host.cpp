// UTF-8 on the host, written out rather than through iconv: it is short, and it lets invalid input
// follow the same rules as Windows (each malformed piece becomes one U+FFFD, the Unicode
// "maximal subpart" practice; lone surrogates become U+FFFD).
#include "common/text/TextConversion.h"

#include <cstdint>

namespace common {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The first byte carries the length and the top bits, each later byte six more bits: U+20AC splits
// into 2, 0x02 and 0x2C and gives E2 82 AC. Surrogates are not filtered here, so the caller must
// replace them beforehand.
void AppendUtf8(std::string& bytes, char32_t code) {
    if (code < 0x80) {
        bytes.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (code >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (code >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (code >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Above U+FFFF the code is split into two ten-bit halves after 0x10000 is taken off: U+1F600
// leaves 0xF600, which gives D83D and DE00.
void AppendUtf16(std::wstring& text, char32_t code) {
    if (code < 0x10000) {
        text.push_back(static_cast<wchar_t>(code));
    } else {
        code -= 0x10000;
        text.push_back(static_cast<wchar_t>(0xD800 + (code >> 10)));
        text.push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
    }
}

// The shape of a well-formed sequence by its first byte: total length and the range of the
// second byte (the others are always 80..BF).
struct SequenceShape {
    // Counts the first byte too; 0 marks a byte that cannot start a multi-byte sequence.
    int length;
    std::uint8_t secondLow;
    std::uint8_t secondHigh;
};

// The narrowed second-byte ranges shut out what a length check alone would let through: overlong
// forms after E0 and F0, surrogates after ED, and codes above U+10FFFF after F4. ED has to be
// tested before the range E1..EF that contains it. C0, C1, the continuation bytes 80..BF and
// F5..FF fall through to length 0.
SequenceShape ShapeOf(std::uint8_t first) {
    if (first >= 0xC2 && first <= 0xDF) return {2, 0x80, 0xBF};
    if (first == 0xE0) return {3, 0xA0, 0xBF};
    if (first == 0xED) return {3, 0x80, 0x9F};
    if (first >= 0xE1 && first <= 0xEF) return {3, 0x80, 0xBF};
    if (first == 0xF0) return {4, 0x90, 0xBF};
    if (first >= 0xF1 && first <= 0xF3) return {4, 0x80, 0xBF};
    if (first == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

std::string WideToUtf8(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto unit = static_cast<std::uint32_t>(text[i]);
        if (unit < 0x80) {
            bytes.push_back(static_cast<char>(unit));
        } else if (IsHighSurrogate(unit) && i + 1 < text.size() &&
                   IsLowSurrogate(static_cast<std::uint32_t>(text[i + 1]))) {
            // Advancing the index here consumes the low surrogate, so the loop does not meet it
            // again as a lone one. D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
            const auto low = static_cast<std::uint32_t>(text[++i]);
            AppendUtf8(bytes, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit) || unit > 0xFFFF) {
            AppendUtf8(bytes, kReplacement);  // not UTF-16: above U+FFFF only a host slip
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

std::wstring Utf8ToWide(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        if (first < 0x80) {
            text.push_back(static_cast<wchar_t>(first));
            ++i;
            continue;
        }
        const SequenceShape shape = ShapeOf(first);
        // Keeps the payload bits of the first byte: for length 3 the mask is 0xFF >> 4, or 0x0F.
        // For length 0 the value is meaningless, but it is not used below.
        char32_t code = first & (0xFF >> (shape.length + 1));
        int taken = 1;
        for (; taken < shape.length && i + taken < bytes.size(); ++taken) {
            const auto next = static_cast<std::uint8_t>(bytes[i + taken]);
            const std::uint8_t low = taken == 1 ? shape.secondLow : 0x80;
            const std::uint8_t high = taken == 1 ? shape.secondHigh : 0xBF;
            // The offending byte is not counted as taken, so it is read again as a first byte: E2
            // 82 41 gives one U+FFFD and then "A".
            if (next < low || next > high) break;
            code = (code << 6) | (next & 0x3F);
        }
        // A first byte of length 0 skips the inner loop with one byte taken, which cannot equal 0,
        // so it too becomes U+FFFD. At least one byte is taken each round, so the outer loop
        // always ends.
        AppendUtf16(text, taken == shape.length ? code : kReplacement);
        i += static_cast<std::size_t>(taken);
    }
    return text;
}

}  // namespace common

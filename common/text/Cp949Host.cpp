// Code page 949 on the host: glibc's iconv does the bulk of the work; the few places where its
// table or its error handling differs from the Windows tables are settled here, so that both
// builds turn the same input into the same output.
#include "common/text/TextConversion.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace common {

namespace {

constexpr char kDefaultByte = '?';
constexpr char16_t kDefaultUnit = u'?';
constexpr const char* kUtf16Native = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One descriptor per thread and direction: a descriptor carries conversion state and must not
// be used by two threads at once, and opening one costs far more than a short conversion.
class IconvDescriptor {
public:
    IconvDescriptor(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~IconvDescriptor() {
        if (IsOpen()) iconv_close(descriptor_);
    }
    IconvDescriptor(const IconvDescriptor&) = delete;
    IconvDescriptor& operator=(const IconvDescriptor&) = delete;

    bool IsOpen() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false with errno set where it stopped.
    bool Convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
        char* input = const_cast<char*>(in);  // iconv's signature predates const
        const std::size_t result = iconv(descriptor_, &input, &inLeft, &out, &outLeft);
        in = input;
        return result != static_cast<std::size_t>(-1);
    }
    void Reset() { iconv(descriptor_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t descriptor_;
};

IconvDescriptor& WideToKoreanDescriptor() {
    thread_local IconvDescriptor descriptor("CP949", kUtf16Native);
    return descriptor;
}

IconvDescriptor& KoreanToWideDescriptor() {
    thread_local IconvDescriptor descriptor(kUtf16Native, "CP949");
    return descriptor;
}

template <typename Unit>
bool IsAscii(std::basic_string_view<Unit> text) {
    std::uint32_t high = 0;
    for (Unit unit : text) high |= static_cast<std::uint32_t>(unit);
    return high < 0x80;
}

// The user-defined area of the code page (lead bytes C9 and FE) maps to the private use area
// U+E000..U+E0BB on Windows; glibc leaves it out.
constexpr char16_t kUserDefinedFirst = 0xE000;
constexpr int kUserDefinedRowLength = 94;
constexpr std::uint8_t kTrailFirst = 0xA1;
constexpr std::uint8_t kTrailLast = 0xFE;

bool IsUserDefinedLead(std::uint8_t lead) { return lead == 0xC9 || lead == 0xFE; }

// Windows maps three things glibc does not: the single bytes 80 and FF, and the user-defined area.
// (ASCII only reaches here when iconv could not be opened at all.)
std::string UnmappedUnitToCp949(char32_t unit) {
    if (unit < 0x80) return std::string(1, static_cast<char>(unit));
    if (unit == 0x0080) return std::string(1, '\x80');
    if (unit == 0xF8F7) return std::string(1, '\xFF');
    if (unit >= kUserDefinedFirst && unit < kUserDefinedFirst + 2 * kUserDefinedRowLength) {
        const int index = static_cast<int>(unit - kUserDefinedFirst);
        const std::uint8_t lead = index < kUserDefinedRowLength ? 0xC9 : 0xFE;
        const std::uint8_t trail = static_cast<std::uint8_t>(kTrailFirst + index % kUserDefinedRowLength);
        return {static_cast<char>(lead), static_cast<char>(trail)};
    }
    return std::string(1, kDefaultByte);
}

// Where glibc stops on bytes it cannot convert: decides what they become and how many to skip.
// Like Windows, a lead byte takes the next byte with it (unless that is the end or a NUL),
// whether or not the pair is defined.
struct UnmappedBytes {
    char16_t unit;
    std::size_t length;
};

UnmappedBytes ResolveUnmappedBytes(std::string_view rest) {
    const auto first = static_cast<std::uint8_t>(rest[0]);
    if (first < 0x80) return {static_cast<char16_t>(first), 1};
    if (first == 0x80) return {0x0080, 1};
    if (first == 0xFF) return {0xF8F7, 1};
    if (rest.size() < 2 || rest[1] == '\0') return {kDefaultUnit, 1};
    const auto second = static_cast<std::uint8_t>(rest[1]);
    if (IsUserDefinedLead(first) && second >= kTrailFirst && second <= kTrailLast) {
        const int row = first == 0xC9 ? 0 : 1;
        return {static_cast<char16_t>(kUserDefinedFirst + row * kUserDefinedRowLength + (second - kTrailFirst)), 2};
    }
    return {kDefaultUnit, 2};
}

// glibc 2.36 reports the undefined pair A2 E8 only after stepping over it.
bool SteppedOverUndefinedPair(const char* start, const char* stop) {
    return stop - start >= 2 && static_cast<std::uint8_t>(stop[-2]) == 0xA2 &&
           static_cast<std::uint8_t>(stop[-1]) == 0xE8;
}

// Converts text that holds no ASCII character in the middle of a pair.
std::string ConvertWideSegment(std::wstring_view text) {
    std::string bytes;
    // Code units above U+FFFF cannot occur in UTF-16; should one slip in, it is unmappable.
    std::u16string units(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        units[i] = static_cast<std::uint32_t>(text[i]) <= 0xFFFF ? static_cast<char16_t>(text[i]) : u'\xFFFD';

    IconvDescriptor& descriptor = WideToKoreanDescriptor();
    bytes.resize(units.size() * 2);  // no unit yields more than two bytes
    std::size_t produced = 0;
    std::size_t position = 0;
    if (descriptor.IsOpen()) descriptor.Reset();
    while (position < units.size()) {
        if (descriptor.IsOpen()) {
            const char* in = reinterpret_cast<const char*>(units.data() + position);
            std::size_t inLeft = (units.size() - position) * sizeof(char16_t);
            char* out = bytes.data() + produced;
            std::size_t outLeft = bytes.size() - produced;
            const bool done = descriptor.Convert(in, inLeft, out, outLeft);
            produced = static_cast<std::size_t>(out - bytes.data());
            position = units.size() - inLeft / sizeof(char16_t);
            if (done) break;
            if (errno == E2BIG) {
                bytes.resize(bytes.size() * 2 + 16);
                continue;
            }
            descriptor.Reset();
        }
        // An unmappable character, a lone surrogate, or a surrogate pair (whose halves each
        // become the default character, as on Windows).
        const std::string replacement = UnmappedUnitToCp949(units[position]);
        if (bytes.size() - produced < replacement.size()) bytes.resize(bytes.size() * 2 + 16);
        bytes.replace(produced, replacement.size(), replacement);
        produced += replacement.size();
        ++position;
    }
    bytes.resize(produced);
    return bytes;
}

std::wstring ConvertKoreanSegment(std::string_view bytes) {
    std::wstring text;
    IconvDescriptor& descriptor = KoreanToWideDescriptor();
    std::u16string units(bytes.size(), u'\0');  // no byte yields more than one unit
    std::size_t produced = 0;
    std::size_t position = 0;
    if (descriptor.IsOpen()) descriptor.Reset();
    while (position < bytes.size()) {
        if (descriptor.IsOpen()) {
            const char* start = bytes.data() + position;
            const char* in = start;
            std::size_t inLeft = bytes.size() - position;
            char* out = reinterpret_cast<char*>(units.data() + produced);
            std::size_t outLeft = (units.size() - produced) * sizeof(char16_t);
            const bool done = descriptor.Convert(in, inLeft, out, outLeft);
            produced = units.size() - outLeft / sizeof(char16_t);
            position = bytes.size() - inLeft;
            if (done) break;
            if (errno == E2BIG) {
                units.resize(units.size() * 2 + 16);
                continue;
            }
            descriptor.Reset();
            if (SteppedOverUndefinedPair(start, in)) {
                if (produced == units.size()) units.resize(units.size() * 2 + 16);
                units[produced++] = kDefaultUnit;
                continue;
            }
        }
        const UnmappedBytes unmapped = ResolveUnmappedBytes(bytes.substr(position));
        if (produced == units.size()) units.resize(units.size() * 2 + 16);
        units[produced++] = unmapped.unit;
        position += unmapped.length;
    }
    text.resize(produced);
    for (std::size_t i = 0; i < produced; ++i) text[i] = static_cast<wchar_t>(units[i]);
    return text;
}

// Documents are mostly ASCII markup around short Korean texts, and iconv costs a call per
// text. The code page has no shift states, so each character converts on its own: the tables
// below hold what the converters above give for every single character, made once per process.

// Every lead byte with every following byte (NUL aside) is one character; 0x80 and 0xFF stand
// alone.
bool IsLeadByte(std::uint8_t byte) { return byte > 0x80 && byte < 0xFF; }

class KoreanToWideTable {
public:
    KoreanToWideTable() {
        for (unsigned lead = 0x81; lead < 0xFF; ++lead) {
            for (unsigned trail = 1; trail < 0x100; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const std::wstring unit = ConvertKoreanSegment(std::string_view(pair, 2));
                units_[Index(lead, trail)] = unit.size() == 1 ? static_cast<char16_t>(unit[0]) : kDefaultUnit;
            }
        }
        single80_ = static_cast<char16_t>(ConvertKoreanSegment("\x80")[0]);
        singleFF_ = static_cast<char16_t>(ConvertKoreanSegment("\xFF")[0]);
    }
    char16_t Pair(std::uint8_t lead, std::uint8_t trail) const { return units_[Index(lead, trail)]; }
    char16_t Single(std::uint8_t byte) const { return byte == 0x80 ? single80_ : byte == 0xFF ? singleFF_ : kDefaultUnit; }

private:
    static std::size_t Index(unsigned lead, unsigned trail) { return (lead - 0x81) * 256 + trail; }
    std::array<char16_t, 0x7E * 256> units_{};
    char16_t single80_ = kDefaultUnit;
    char16_t singleFF_ = kDefaultUnit;
};

const KoreanToWideTable& KoreanToWide() {
    static const KoreanToWideTable table;
    return table;
}

// The bytes of every UTF-16 unit (one or two; surrogate halves each become the default byte).
class WideToKoreanTable {
public:
    WideToKoreanTable() {
        for (std::uint32_t unit = 0x80; unit < 0x10000; ++unit) {
            const wchar_t text[1] = {static_cast<wchar_t>(unit)};
            const std::string bytes = ConvertWideSegment(std::wstring_view(text, 1));
            Entry& entry = entries_[unit];
            entry.length = static_cast<std::uint8_t>(bytes.size() >= 2 ? 2 : 1);
            entry.bytes[0] = bytes.empty() ? kDefaultByte : bytes[0];
            entry.bytes[1] = bytes.size() >= 2 ? bytes[1] : '\0';
        }
    }
    void Append(wchar_t unit, std::string& out) const {
        const auto code = static_cast<std::uint32_t>(unit);
        if (code > 0xFFFF) {
            out += kDefaultByte;
            return;
        }
        const Entry& entry = entries_[code];
        out.append(entry.bytes, entry.length);
    }

private:
    struct Entry {
        char bytes[2];
        std::uint8_t length;
    };
    std::array<Entry, 0x10000> entries_{};
};

const WideToKoreanTable& WideToKorean() {
    static const WideToKoreanTable table;
    return table;
}

}  // namespace

void AppendWideToCp949(std::wstring_view text, std::string& bytes) {
    if (IsAscii(text)) {
        bytes.append(text.begin(), text.end());
        return;
    }
    const WideToKoreanTable& table = WideToKorean();
    bytes.reserve(bytes.size() + text.size() + text.size() / 2);
    for (wchar_t unit : text) {
        if (static_cast<std::uint32_t>(unit) < 0x80) {
            bytes += static_cast<char>(unit);
        } else {
            table.Append(unit, bytes);
        }
    }
}

std::string WideToCp949(std::wstring_view text) {
    std::string bytes;
    AppendWideToCp949(text, bytes);
    return bytes;
}

std::wstring Cp949ToWide(std::string_view bytes) {
    std::wstring text(bytes.size(), L'\0');
    const KoreanToWideTable* table = nullptr;
    std::size_t produced = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        // Stored documents are mostly ASCII: eight bytes are checked and widened at a time.
        while (at + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, sizeof word);
            if ((word & 0x8080808080808080ull) != 0) break;
            for (std::size_t i = 0; i < 8; ++i) {
                text[produced + i] = static_cast<wchar_t>(static_cast<std::uint8_t>(bytes[at + i]));
            }
            at += 8;
            produced += 8;
        }
        if (at >= bytes.size()) break;
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        if (byte < 0x80) {
            text[produced++] = static_cast<wchar_t>(byte);
            ++at;
            continue;
        }
        if (table == nullptr) table = &KoreanToWide();
        // A lead byte takes the next byte with it, whatever it is, unless that is the end or a NUL.
        if (IsLeadByte(byte) && at + 1 < bytes.size() && bytes[at + 1] != '\0') {
            text[produced++] = static_cast<wchar_t>(table->Pair(byte, static_cast<std::uint8_t>(bytes[at + 1])));
            at += 2;
        } else {
            text[produced++] = static_cast<wchar_t>(IsLeadByte(byte) ? kDefaultUnit : table->Single(byte));
            ++at;
        }
    }
    text.resize(produced);
    return text;
}

// The host build stands in for a Korean Windows, whose ANSI code page is 949.
std::string WideToAnsi(std::wstring_view text) { return WideToCp949(text); }
std::wstring AnsiToWide(std::string_view bytes) { return Cp949ToWide(bytes); }

}  // namespace common

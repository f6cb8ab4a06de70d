/*
 * Turns bytes into text of 64 symbols, three bytes to four symbols, and back. Encode takes a whole
 * buffer and SymbolEncoder a stream in pieces; both go through the same two group functions, so
 * the symbols do not depend on where the stream was cut. Decode looks four symbols up at once
 * while the input is unbroken, and goes symbol by symbol around foreign bytes and at the ends.
 */
#include "common/codec/SymbolCodec.h"

#include <array>
#include <new>

namespace common {

// Letters, digits, "-" and "~": safe in file names (names are derived from encoded text),
// in URLs and in XML, so encoded text never needs escaping anywhere it travels.
constexpr char kSymbolTable[65] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-~";

namespace {

// Symbol values run from 0 to 63, so 255 cannot be mistaken for one.
constexpr std::uint8_t kNotSymbol = 255;

// Built at compile time: decoding shares no mutable state, so decodes may run on any threads.
constexpr std::array<std::uint8_t, 256> MakeReverseTable() {
    std::array<std::uint8_t, 256> table{};
    // Zero is the value of the first symbol, so entries left at zero would make every foreign byte
    // decode as "0".
    for (auto& entry : table) entry = kNotSymbol;
    for (int position = 0; position < 64; ++position)
        table[static_cast<std::uint8_t>(kSymbolTable[position])] = static_cast<std::uint8_t>(position);
    return table;
}
constexpr std::array<std::uint8_t, 256> kReverseTable = MakeReverseTable();

constexpr bool TableIsSound() {
    for (int position = 0; position < 64; ++position) {
        const char symbol = kSymbolTable[position];
        if (symbol <= ' ' || symbol > '~' || symbol == kPaddingSymbol) return false;
        // Of two equal symbols the later one wins the reverse entry, so the check fails at the
        // earlier position.
        if (kReverseTable[static_cast<std::uint8_t>(symbol)] != position) return false;  // duplicate
    }
    return kSymbolTable[64] == '\0';
}
static_assert(TableIsSound(), "64 distinct printable symbols, padding excluded");

// A group of four symbols at once: each table holds the symbol's value already shifted to its
// place in the 24-bit group, and bit 24 for a byte that is not a symbol, so one OR tells whether
// all four were symbols.
constexpr std::uint32_t kNotSymbolBit = 1u << 24;

constexpr std::array<std::uint32_t, 256> MakeShiftedTable(int shift) {
    std::array<std::uint32_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const std::uint8_t value = kReverseTable[byte];
        // The largest shifted value, 63 << 18, ends at bit 23 and leaves bit 24 free for the mark.
        table[byte] = value == kNotSymbol ? kNotSymbolBit : static_cast<std::uint32_t>(value) << shift;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kFirstOfGroup = MakeShiftedTable(18);
constexpr std::array<std::uint32_t, 256> kSecondOfGroup = MakeShiftedTable(12);
constexpr std::array<std::uint32_t, 256> kThirdOfGroup = MakeShiftedTable(6);
constexpr std::array<std::uint32_t, 256> kFourthOfGroup = MakeShiftedTable(0);

// Whole groups of 3 bytes into 4 symbols each; returns the end of the symbols.
char* EncodeGroups(const std::uint8_t* bytes, std::size_t groups, char* out) {
    for (const std::uint8_t* const end = bytes + 3 * groups; bytes != end; bytes += 3, out += 4) {
        // Bytes 1, 2, 3 make 0x010203, which splits into 0, 16, 8, 3 and is written "0G83".
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[0]) << 16 |
                                    static_cast<std::uint32_t>(bytes[1]) << 8 | bytes[2];
        out[0] = kSymbolTable[group >> 18];
        out[1] = kSymbolTable[(group >> 12) & 63];
        out[2] = kSymbolTable[(group >> 6) & 63];
        out[3] = kSymbolTable[group & 63];
    }
    return out;
}

// The last 1 or 2 bytes into 4 symbols, padded.
void EncodeLastGroup(const std::uint8_t* bytes, std::size_t rest, char* out) {
    // A single byte 255 gives the values 63 and 48, "~m", and two paddings. The second byte is
    // read only when there is one.
    const std::uint32_t group = static_cast<std::uint32_t>(bytes[0]) << 16 |
                                (rest == 2 ? static_cast<std::uint32_t>(bytes[1]) << 8 : 0);
    out[0] = kSymbolTable[group >> 18];
    out[1] = kSymbolTable[(group >> 12) & 63];
    out[2] = rest == 2 ? kSymbolTable[(group >> 6) & 63] : kPaddingSymbol;
    out[3] = kPaddingSymbol;
}

}  // namespace

bool Encode(const std::uint8_t* bytes, std::size_t length, std::string& symbols) {
    // Dividing first keeps the size check itself from overflowing; the 4 leaves room for a padded
    // last group.
    if (length / 3 >= (symbols.max_size() - 4) / 4) return false;
    try {
        symbols.resize(EncodedSize(length) - 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    char* out = EncodeGroups(bytes, length / 3, symbols.data());
    if (length % 3 != 0) EncodeLastGroup(bytes + length - length % 3, length % 3, out);
    return true;
}

// Adds to what symbols already holds, where Encode replaces it. Up to two bytes wait in pending_
// for the next call: after 4 bytes one waits, and 2 more complete its group.
void SymbolEncoder::Append(const std::uint8_t* bytes, std::size_t length, std::string& symbols) {
    std::size_t index = 0;
    // The waiting bytes come earlier in the stream, so their group must be written before any new
    // one.
    if (pendingLength_ > 0) {
        while (pendingLength_ < 3 && index < length) pending_[pendingLength_++] = bytes[index++];
        if (pendingLength_ < 3) return;
        const std::size_t at = symbols.size();
        symbols.resize(at + 4);
        EncodeGroups(pending_, 1, symbols.data() + at);
        pendingLength_ = 0;
    }
    const std::size_t groups = (length - index) / 3;
    const std::size_t at = symbols.size();
    symbols.resize(at + 4 * groups);
    EncodeGroups(bytes + index, groups, symbols.data() + at);
    // Nothing is pending here and at most two bytes remain, so they fit.
    for (index += 3 * groups; index < length; ++index) pending_[pendingLength_++] = bytes[index];
}

// Belongs after the last Append: the decoder skips padding without starting a new group, so
// symbols added behind it would be read out of step. Writes nothing when no byte waits.
void SymbolEncoder::Finish(std::string& symbols) {
    if (pendingLength_ > 0) {
        const std::size_t at = symbols.size();
        symbols.resize(at + 4);
        EncodeLastGroup(pending_, pendingLength_, symbols.data() + at);
    }
    pendingLength_ = 0;
}

// Returns the bytes written; stops at the end of the symbols, at a NUL or when output is full.
std::size_t Decode(std::string_view symbols, std::uint8_t* output, std::size_t capacity) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(symbols.data());
    const auto* const end = in + symbols.size();
    std::size_t written = 0;
    int position = 0;  // of the next symbol within its group
    std::uint8_t previous = 0;
    while (in < end && written < capacity) {
        if (position == 0) {
            while (end - in >= 4 && capacity - written >= 3) {
                const std::uint32_t group = kFirstOfGroup[in[0]] | kSecondOfGroup[in[1]] |
                                            kThirdOfGroup[in[2]] | kFourthOfGroup[in[3]];
                // Nothing of this group is consumed yet; the loop below takes it symbol by symbol,
                // and the fast path resumes at the next group boundary.
                if (group & kNotSymbolBit) break;
                output[written] = static_cast<std::uint8_t>(group >> 16);
                output[written + 1] = static_cast<std::uint8_t>(group >> 8);
                output[written + 2] = static_cast<std::uint8_t>(group);
                written += 3;
                in += 4;
            }
            // The fast loop may have used up the input, and the read below would go past its end.
            if (in == end) break;
        }
        const std::uint8_t byte = *in++;
        if (byte == 0) break;
        const std::uint8_t current = kReverseTable[byte];
        // The position stays as it is, so a line break inside a group does not disturb it.
        if (current == kNotSymbol) continue;  // padding, line breaks, anything foreign
        int emitted = -1;
        // The first symbol of a group holds only six bits and yields no byte; each later one
        // completes a byte with bits left from the one before. Values 63 and 48 give 252 | 3 =
        // 255, and the low four bits of 48 are dropped if no symbol follows.
        switch (position) {
            case 1: emitted = (previous << 2) | (current >> 4); break;
            case 2: emitted = ((previous & 15) << 4) | (current >> 2); break;
            case 3: emitted = ((previous & 3) << 6) | current; break;
            default: break;
        }
        if (emitted >= 0) output[written++] = static_cast<std::uint8_t>(emitted);
        previous = current;
        position = (position + 1) & 3;
    }
    return written;
}

std::size_t Decode(const char* symbols, std::size_t capacity, std::uint8_t* output) {
    if (symbols == nullptr) return 0;
    return Decode(std::string_view(symbols), output, capacity);
}

}  // namespace common

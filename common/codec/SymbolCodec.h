#pragma once
// The stored-document code: 3 bytes become 4 symbols of a 64-symbol table, "_" pads the
// last group, and a NUL ends the text. One table for the whole system, so that documents
// written by one build are read by every other.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

extern const char kSymbolTable[65];  // 64 symbols and the terminating NUL
constexpr char kPaddingSymbol = '_';

// Encoded length including the trailing NUL: 4 * ceil(length / 3) + 1.
constexpr std::size_t EncodedSize(std::size_t length) { return 4 * ((length + 2) / 3) + 1; }

// Encodes `length` bytes. `symbols` receives the symbols (size() == EncodedSize(length) - 1,
// so symbols.c_str() carries the NUL). False only when memory runs out.
bool Encode(const std::uint8_t* bytes, std::size_t length, std::string& symbols);

// Encodes bytes that arrive in pieces into the symbols Encode gives for them all at once: the
// last incomplete group of a piece waits for the next one.
class SymbolEncoder {
public:
    // Appends the symbols of every group completed so far.
    void Append(const std::uint8_t* bytes, std::size_t length, std::string& symbols);
    // Appends the last group, padded (nothing when the bytes filled their groups) and starts afresh.
    void Finish(std::string& symbols);

private:
    std::uint8_t pending_[3] = {};
    std::size_t pendingLength_ = 0;
};

// Decodes up to the first NUL (or the end of the view), skipping every byte that is not a
// symbol. Writes at most `capacity` bytes; returns the number written.
std::size_t Decode(std::string_view symbols, std::uint8_t* output, std::size_t capacity);
// The same for a NUL-terminated symbol text.
std::size_t Decode(const char* symbols, std::size_t capacity, std::uint8_t* output);

}  // namespace common

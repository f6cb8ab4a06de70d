#pragma once
// Copies the naming table ("name") of a TrueType or OpenType font file. Nothing the file says
// about itself is trusted: every offset, length and count is checked against the file's size
// before it is read, and a table longer than a valid one can be is refused, because the
// caller's buffer is sized for valid tables.

#include <cstddef>
#include <cstdint>

// Positioned reads from a font file.
class FontFileSource {
public:
    virtual ~FontFileSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Exactly `count` bytes from `offset`; false when fewer are there.
    virtual bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t count) = 0;
};

// The furthest the fields of a valid table reach: a format 1 header (8 bytes) with 65,535 name
// records of 12 bytes and 65,535 language-tag records of 4. Its strings reach less far: the
// storage starts at most 65,535 bytes into the table, a string at most 65,535 bytes into the
// storage, and runs at most 65,535 bytes.
inline constexpr std::uint32_t kLongestValidNameTable = 8 + 65535u * (12 + 4);
static_assert(kLongestValidNameTable > 3 * 65535u);

struct NameTableLimits {
    std::uint32_t largestTable = kLongestValidNameTable;
};

struct FontTableRecord {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The first table record tagged "name", checked: it lies inside the file and is no longer than
// the limits allow.
bool FindNameTable(FontFileSource& font, const NameTableLimits& limits, FontTableRecord& table);

// Copies the table into `out` followed by one zero byte; `out` must hold table.length + 1
// bytes. False when the table cannot be found or read (the buffer is then unspecified).
bool ReadNameTable(FontFileSource& font, const NameTableLimits& limits, std::uint8_t* out);

// A font file held in memory (tests, fuzzing).
class MemoryFontSource final : public FontFileSource {
public:
    MemoryFontSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint64_t Size() const override { return size_; }
    bool ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t count) override;

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

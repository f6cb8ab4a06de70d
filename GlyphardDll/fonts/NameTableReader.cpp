#include "GlyphardDll/fonts/NameTableReader.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::uint64_t kTableCountOffset = 4;
constexpr std::uint64_t kTableRecordsOffset = 12;
constexpr std::size_t kTableRecordSize = 16;
constexpr std::uint8_t kNameTag[4] = {'n', 'a', 'm', 'e'};

std::uint16_t BigEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

bool FindNameTable(FontFileSource& font, const NameTableLimits& limits, FontTableRecord& table) {
    std::uint8_t countBytes[2];
    if (!font.ReadAt(kTableCountOffset, countBytes, sizeof countBytes)) return false;
    const std::uint16_t tableCount = BigEndian16(countBytes);
    if (tableCount == 0) return false;

    // At most 1 MiB of records, read only when the file holds them all.
    const std::size_t recordsSize = std::size_t{tableCount} * kTableRecordSize;
    if (kTableRecordsOffset + recordsSize > font.Size()) return false;
    std::vector<std::uint8_t> records(recordsSize);
    if (!font.ReadAt(kTableRecordsOffset, records.data(), records.size())) return false;
    for (std::size_t at = 0; at < records.size(); at += kTableRecordSize) {
        const std::uint8_t* record = records.data() + at;
        if (std::memcmp(record, kNameTag, sizeof kNameTag) != 0) continue;
        table.offset = BigEndian32(record + 8);
        table.length = BigEndian32(record + 12);
        return table.length <= limits.largestTable && std::uint64_t{table.offset} + table.length <= font.Size();
    }
    return false;
}

bool ReadNameTable(FontFileSource& font, const NameTableLimits& limits, std::uint8_t* out) {
    FontTableRecord table;
    if (out == nullptr || !FindNameTable(font, limits, table)) return false;
    if (!font.ReadAt(table.offset, out, table.length)) return false;
    out[table.length] = 0;
    return true;
}

bool MemoryFontSource::ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t count) {
    if (offset > size_ || count > size_ - offset) return false;
    if (count != 0) std::memcpy(into, data_ + offset, count);
    return true;
}

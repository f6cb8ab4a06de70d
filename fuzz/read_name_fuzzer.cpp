// Feeds arbitrary bytes to the name-table reader as a font file. A table it accepts lies inside
// the file and within the limit, and is copied exactly into a buffer of its length plus one; a
// file it refuses gets a buffer it may not touch at all.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "GlyphardDll/fonts/NameTableReader.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFontSource font(data, size);
    // A small limit now and then, so the refusal of long tables is reached too.
    const NameTableLimits limits{size > 0 && data[0] == 'L' ? 64u : NameTableLimits{}.largestTable};
    FontTableRecord table;
    if (!FindNameTable(font, limits, table)) {
        const std::unique_ptr<std::uint8_t[]> untouchable(new std::uint8_t[0]);
        Check(!ReadNameTable(font, limits, untouchable.get()));
        return 0;
    }
    Check(table.length <= limits.largestTable);
    Check(std::uint64_t{table.offset} + table.length <= size);
    const std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[table.length + 1]);
    Check(ReadNameTable(font, limits, out.get()));
    Check(out[table.length] == 0);
    Check(std::memcmp(out.get(), data + table.offset, table.length) == 0);
    return 0;
}

// The name-table reader: real fonts from Debian's packages, and fonts that are truncated or lie
// about their tables. Buffers are exactly as large as the reader may fill, so the address
// sanitizer of the host build stops any write or read past them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "tests/dll/FontFixtures.h"
#include "GlyphardDll/fonts/NameTableReader.h"

using namespace font_test;

namespace {

const NameTableLimits kLimits;

// The table the reader returns, or nothing when it reports failure.
std::optional<Bytes> ReadTable(const Bytes& file) {
    MemoryFontSource source(file.data(), file.size());
    FontTableRecord table;
    if (!FindNameTable(source, kLimits, table)) {
        // It must fail the same way without a buffer that could be written.
        auto untouchable = std::make_unique<std::uint8_t[]>(0);
        EXPECT_FALSE(ReadNameTable(source, kLimits, untouchable.get()));
        return std::nullopt;
    }
    auto out = std::make_unique<std::uint8_t[]>(table.length + 1);
    if (!ReadNameTable(source, kLimits, out.get())) return std::nullopt;
    EXPECT_EQ(out[table.length], 0) << "a zero byte follows the table";
    return Bytes(out.get(), out.get() + table.length);
}

const Bytes kNames = NameTable({{1, u"Fixture"}, {4, u"Fixture Regular"}});

Bytes FontWithNames() { return SfntFile({{"head", Bytes(54, 1)}, {"name", kNames}, {"post", Bytes(32, 2)}}); }

}  // namespace

TEST(NameTableReader, MadeToMeasureFonts) {
    const Bytes regular = FontWithNames();
    const std::size_t nameRecord = 1;
    auto patched = [&](std::size_t field, std::uint32_t value) {
        Bytes file = regular;
        Patch32(file, field, value);
        return file;
    };
    Bytes recordsCut = regular;
    recordsCut[4] = 0;
    recordsCut[5] = 200;  // 200 tables announced, 3 present
    Bytes twoNames = SfntFile({{"name", Bytes(8, 9)}, {"name", kNames}});
    Patch32(twoNames, RecordLengthField(0), 0x7FFFFFFF);  // the first one decides

    const struct {
        const char* what;
        Bytes file;
        bool found;
    } cases[] = {
        {"regular", regular, true},
        {"OpenType with CFF outlines", SfntFile({{"CFF ", Bytes(40, 3)}, {"name", kNames}}, 0x4F54544F), true},
        {"empty name table", SfntFile({{"cmap", Bytes(4, 0)}, {"name", {}}}), true},
        {"no name table", SfntFile({{"head", Bytes(54, 1)}, {"NAME", kNames}, {"nam", kNames}}), false},
        {"no tables", SfntFile({}), false},
        {"empty file", {}, false},
        {"cut inside the table count", Bytes(regular.begin(), regular.begin() + 5), false},
        {"cut inside the records", Bytes(regular.begin(), regular.begin() + 12 + 16 + 7), false},
        {"more records announced than present", recordsCut, false},
        {"cut inside the name table", Bytes(regular.begin(), regular.end() - 40), false},
        {"table starts past the end", patched(RecordOffsetField(nameRecord), static_cast<std::uint32_t>(regular.size() + 1)), false},
        {"table runs past the end", patched(RecordLengthField(nameRecord), static_cast<std::uint32_t>(regular.size())), false},
        {"offset and length overflow 32 bits", patched(RecordOffsetField(nameRecord), 0xFFFFFFF0), false},
        {"first name record lies", twoNames, false},
    };
    for (const auto& c : cases) {
        const std::optional<Bytes> table = ReadTable(c.file);
        ASSERT_EQ(table.has_value(), c.found) << c.what;
        if (c.found && !table->empty()) {
            EXPECT_EQ(*table, kNames) << c.what;
        }
    }
}

// The string storage may start 65,535 bytes into the table and a string 65,535 bytes into the
// storage, running 65,535 more: such a table is valid, and longer than 128 KiB.
TEST(NameTableReader, AcceptsStringsAtTheFarEndOfTheirStorage) {
    Bytes table;
    for (std::uint32_t field : {0u, 1u, 65535u}) Put16(table, field);  // format 0, one record, storage
    for (std::uint32_t field : {3u, 1u, 0x412u, 1u, 65534u, 65535u}) Put16(table, field);  // length, offset
    table.resize(65535u + 65535u + 65534u, 0);
    table[65535u + 65535u] = 0;
    table[65535u + 65535u + 1] = u'F';
    ASSERT_GT(table.size(), 128u * 1024u);
    const std::optional<Bytes> read = ReadTable(SfntFile({{"name", table}}));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, table);
    const auto families = WindowsNames(read->data(), read->size(), 1);
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0].substr(0, 1), u"F");
}

TEST(NameTableReader, RefusesTablesLongerThanAValidOne) {
    for (const std::uint32_t extra : {0u, 1u}) {
        const std::uint32_t length = kLimits.largestTable + extra;
        Bytes big = NameTable({{1, u"Big"}});
        big.resize(length, 0x20);
        const std::optional<Bytes> table = ReadTable(SfntFile({{"name", big}}));
        EXPECT_EQ(table.has_value(), extra == 0) << length;
    }
    // A smaller setting refuses what the default accepts.
    const Bytes file = FontWithNames();
    MemoryFontSource source(file.data(), file.size());
    FontTableRecord table;
    EXPECT_FALSE(FindNameTable(source, NameTableLimits{static_cast<std::uint32_t>(kNames.size() - 1)}, table));
}

TEST(NameTableReader, RealFontsAndTheirDamagedCopies) {
    const struct {
        const char* path;
        std::u16string family;
    } fonts[] = {
        {GH_FONT_NANUM_GOTHIC, u"NanumGothic"},
        {GH_FONT_DEJAVU_SANS, u"DejaVu Sans"},
    };
    for (const auto& font : fonts) {
        const Bytes file = ReadFileBytes(TestFilePath(font.path));
        ASSERT_GT(file.size(), 1000u) << font.path;
        const std::optional<Bytes> table = ReadTable(file);
        ASSERT_TRUE(table.has_value()) << font.path;
        const auto families = WindowsNames(table->data(), table->size(), 1);
        EXPECT_NE(std::find(families.begin(), families.end(), font.family), families.end()) << font.path;

        // Find where the table is, then cut the file inside it and make the records lie.
        MemoryFontSource source(file.data(), file.size());
        FontTableRecord located;
        ASSERT_TRUE(FindNameTable(source, kLimits, located));
        std::size_t record = 0;
        while (Get32(file, RecordOffsetField(record)) != located.offset) ++record;
        Bytes longer = file;
        Patch32(longer, RecordLengthField(record), static_cast<std::uint32_t>(file.size() - located.offset + 1));
        Bytes beyond = file;
        Patch32(beyond, RecordOffsetField(record), static_cast<std::uint32_t>(file.size()));
        const Bytes damaged[] = {
            Bytes(file.begin(), file.begin() + located.offset + located.length - 1),
            Bytes(file.begin(), file.begin() + RecordOffsetField(record)),
            longer,
            beyond,
        };
        for (const Bytes& copy : damaged) EXPECT_FALSE(ReadTable(copy).has_value()) << font.path;
    }
}

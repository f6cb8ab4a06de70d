// The container reader on honest and hostile archives held in memory.
#include <gtest/gtest.h>

#include <string>

#include "tests/unzip/ZipBuilder.h"
#include "unzip/ZipArchive.h"

namespace {

// Builds archives in memory, some with a deliberate fault, opens them through ZipArchive and
// compares the status and the bytes that Extract delivers. Faults of the container itself show up
// as the result of Open. Faults of one entry leave Open at Ok and appear only when that entry is
// extracted. ExtractEntry gathers the bytes for most tests, while those about limits and stopping
// pass their own sink to Extract.
struct Extracted {
    ZipStatus status;
    std::string bytes;
};

// The sink returns true to ask for more data. Bytes that arrive before a failure stay in the
// result, so check the status before relying on them.
Extracted ExtractEntry(ZipArchive& archive, std::size_t index) {
    Extracted result;
    result.status = archive.Extract(index, [&](const std::uint8_t* data, std::size_t length) {
        result.bytes.append(reinterpret_cast<const char*>(data), length);
        return true;
    });
    return result;
}

std::string Repeated(char c, std::size_t count) { return std::string(count, c); }

TEST(ZipArchiveTest, ReadsStoredAndDeflatedEntriesWithTheirNames) {
    ZipBuilder zip;
    zip.Add("NanumGothic.ttf", "stored bytes", false);
    // Larger than one 64 KiB output piece, so the sink is called several times and the pieces must
    // join up in order.
    zip.Add("fonts/sub/Deep.otf", Repeated('x', 200000));
    ZipBuildEntry utf8;
    utf8.name = "\xED\x95\x9C\xEA\xB8\x80.ttf";  // "한글.ttf" in UTF-8
    utf8.content = "utf8 name";
    utf8.utf8Flag = true;
    zip.Add(utf8);
    // Without the UTF-8 flag the name bytes are read as code page 949. Both encodings must end in
    // the same two wide characters, D55C and AE00.
    zip.Add("\xC7\xD1\xB1\xDB.otf", "cp949 name");  // "한글.otf" in code page 949

    // Declared before the archive, and so destroyed after it; the later Extract calls are not
    // handed the source again.
    MemoryZipSource source(zip.Build());
    ZipArchive archive;
    ASSERT_EQ(archive.Open(source), ZipStatus::Ok);
    ASSERT_EQ(archive.EntryCount(), 4u);
    EXPECT_EQ(archive.Entry(0)->name, L"NanumGothic.ttf");
    EXPECT_EQ(archive.Entry(1)->name, L"Deep.otf");
    EXPECT_EQ(archive.Entry(1)->rawName, L"fonts/sub/Deep.otf");
    EXPECT_EQ(archive.Entry(2)->name, L"\xD55C\xAE00.ttf");
    EXPECT_EQ(archive.Entry(3)->name, L"\xD55C\xAE00.otf");
    // One past the last entry gives a null pointer here, whereas Extract reports BadIndex for such
    // an index.
    EXPECT_EQ(archive.Entry(4), nullptr);

    Extracted stored = ExtractEntry(archive, 0);
    EXPECT_EQ(stored.status, ZipStatus::Ok);
    EXPECT_EQ(stored.bytes, "stored bytes");
    Extracted deflated = ExtractEntry(archive, 1);
    EXPECT_EQ(deflated.status, ZipStatus::Ok);
    EXPECT_EQ(deflated.bytes, Repeated('x', 200000));
    EXPECT_EQ(ExtractEntry(archive, 9).status, ZipStatus::BadIndex);
}

// The name is what follows the last "/" or "\". It becomes empty when that part is empty, is "."
// or "..", or holds a colon: "C:\boot.ttf" gives "boot.ttf", but "C:boot.ttf" has no separator and
// gives nothing. The archive opens in every case.
TEST(ZipArchiveTest, EntryNamesThatCannotNameAFileAreEmpty) {
    struct Case {
        const char* raw;
        const wchar_t* name;
    } cases[] = {
        {"../../escape.ttf", L"escape.ttf"},
        {"..\\..\\Windows\\evil.ttf", L"evil.ttf"},
        {"/etc/passwd", L"passwd"},
        {"C:\\boot.ttf", L"boot.ttf"},
        {"C:boot.ttf", L""},
        {"folder/", L""},
        {"folder/..", L""},
        {".", L""},
        {"", L""},
        {"a/b\\c.otf", L"c.otf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        ZipBuilder zip;
        zip.Add(c.raw, "x");
        MemoryZipSource source(zip.Build());
        ZipArchive archive;
        ASSERT_EQ(archive.Open(source), ZipStatus::Ok);
        EXPECT_EQ(archive.Entry(0)->name, c.name);
    }
}

TEST(ZipArchiveTest, HostileEntriesFailWithTheirReason) {
    // 5004 bytes in all; the zip64 row below relies on this length.
    const std::string content = Repeated('a', 5000) + "tail";
    struct Case {
        const char* what;
        ZipBuildEntry entry;
        ZipStatus expected;
    };
    // Starts from a sound entry and applies the row's change, so the expected status can be traced
    // to that change.
    auto make = [&](auto change) {
        ZipBuildEntry entry;
        entry.name = "f.ttf";
        entry.content = content;
        change(entry);
        return entry;
    };
    // The deltas shift the declared sizes, not the content. With -100 the entry declares 4904
    // bytes but inflates to 5004. The zip64 row adds 0xffffffff - 5004 to 5004, which gives
    // exactly 0xffffffff, the value that says the real size is in a zip64 field. The last row
    // stores plain bytes under method 8, so the inflater meets data that was never deflated.
    Case cases[] = {
        {"bad CRC", make([](ZipBuildEntry& e) { e.crcXor = 1; }), ZipStatus::CrcMismatch},
        {"declares fewer bytes than it inflates to", make([](ZipBuildEntry& e) { e.sizeDelta = -100; }),
         ZipStatus::SizeMismatch},
        {"declares more bytes than it inflates to", make([](ZipBuildEntry& e) { e.sizeDelta = 100; }),
         ZipStatus::SizeMismatch},
        {"stored, declares fewer bytes", make([](ZipBuildEntry& e) { e.deflate = false; e.sizeDelta = -1; }),
         ZipStatus::SizeMismatch},
        {"compressed size beyond the archive", make([](ZipBuildEntry& e) { e.compressedSizeDelta = 1000000; }),
         ZipStatus::Damaged},
        {"compressed size cut short", make([](ZipBuildEntry& e) { e.compressedSizeDelta = -5; }), ZipStatus::Damaged},
        {"encrypted", make([](ZipBuildEntry& e) { e.flags = 1; }), ZipStatus::Unsupported},
        {"unknown method", make([](ZipBuildEntry& e) { e.method = 14; }), ZipStatus::Unsupported},
        {"zip64 size marker", make([](ZipBuildEntry& e) { e.sizeDelta = 0xffffffffll - 5004; }),
         ZipStatus::Unsupported},
        {"not deflate data", make([](ZipBuildEntry& e) { e.deflate = false; e.method = 8; }), ZipStatus::Damaged},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZipBuilder zip;
        zip.Add("good.ttf", "fine");
        zip.Add(c.entry);
        MemoryZipSource source(zip.Build());
        ZipArchive archive;
        // The faulty entry does not keep the archive from opening; its fault is reported on
        // extraction.
        ASSERT_EQ(archive.Open(source), ZipStatus::Ok);
        // The faulty entry is extracted first, so the next check also shows that a failure leaves
        // the archive usable.
        EXPECT_EQ(ExtractEntry(archive, 1).status, c.expected);
        EXPECT_EQ(ExtractEntry(archive, 0).bytes, "fine");  // the honest entry is unaffected
    }
}

TEST(ZipArchiveTest, ZipBombsStopAtTheCap) {
    // 32 MiB of zeros deflate to about 32 KiB.
    ZipBuilder zip;
    zip.Add("bomb.ttf", std::string(32u << 20, '\0'));
    ZipBuildEntry liar;  // declares 1 MiB, inflates to 32 MiB
    liar.name = "liar.ttf";
    liar.content = std::string(32u << 20, '\0');
    // 32 MiB less 31 MiB leaves a declared size of 1 MiB. That is under the 16 MiB cap, so the cap
    // check alone would let this entry through.
    liar.sizeDelta = -(31ll << 20);
    zip.Add(liar);
    MemoryZipSource source(zip.Build());
    ZipArchive archive;
    archive.SetEntrySizeCap(16u << 20);
    ASSERT_EQ(archive.Open(source), ZipStatus::Ok);

    std::size_t delivered = 0;
    // Counts without keeping the data. The total runs across both extractions, and the zero check
    // after the first makes it the second entry's own.
    auto count = [&](const std::uint8_t*, std::size_t length) {
        delivered += length;
        return true;
    };
    // This entry declares its true 32 MiB, so it is refused before the sink gets a single byte.
    EXPECT_EQ(archive.Extract(0, count), ZipStatus::TooLarge);
    EXPECT_EQ(delivered, 0u);
    EXPECT_EQ(archive.Extract(1, count), ZipStatus::SizeMismatch);
    EXPECT_LE(delivered, 1u << 20);  // never more than the entry declared
}

TEST(ZipArchiveTest, EntriesSharingTheirDataAreRefused) {
    ZipBuilder zip;
    zip.Add("a.ttf", std::string(100000, 'z'));
    for (int i = 0; i < 3; ++i) {
        ZipBuildEntry copy;
        copy.name = "copy" + std::to_string(i) + ".ttf";
        copy.content = std::string(100000, 'z');
        // Points the copy at the data of entry 0 instead of giving it data of its own.
        copy.shareDataOf = 0;
        zip.Add(copy);
    }
    MemoryZipSource source(zip.Build());
    ZipArchive archive;
    ASSERT_EQ(archive.Open(source), ZipStatus::Ok);
    // The entry that the data was written for is refused along with its three copies.
    for (std::size_t i = 0; i < archive.EntryCount(); ++i) EXPECT_EQ(ExtractEntry(archive, i).status, ZipStatus::Damaged);
}

TEST(ZipArchiveTest, BrokenContainersAreNotArchives) {
    ZipBuilder zip;
    zip.Add("a.ttf", "abc");
    zip.Add("b.ttf", "def");
    // The cases below cut or patch this sound archive. They count back from its end, where the
    // last 22 bytes are the end record.
    const std::string good = zip.Build();
    struct Case {
        const char* what;
        std::string bytes;
        ZipStatus expected;
    } cases[] = {
        {"empty", "", ZipStatus::NotAnArchive},
        {"text", "this is not a zip archive at all, just words", ZipStatus::NotAnArchive},
        {"end record cut", good.substr(0, good.size() - 3), ZipStatus::NotAnArchive},
        {"directory cut", good.substr(0, 40) + good.substr(good.size() - 22), ZipStatus::NotAnArchive},
        {"count larger than the directory", [&] {
             std::string bytes = good;
             // These two bytes are the low bytes of the total entry count and of the count on this
             // disk. Both become 50 while the directory lists two entries, so the counts agree
             // with each other but not with the directory.
             bytes[bytes.size() - 12] = 50;
             bytes[bytes.size() - 14] = 50;
             return bytes;
         }(), ZipStatus::NotAnArchive},
        {"split archive", [&] {
             std::string bytes = good;
             // The low byte of this disk's number, at offset 4 of the end record; a value other
             // than 0 marks one part of a split archive.
             bytes[bytes.size() - 18] = 1;
             return bytes;
         }(), ZipStatus::Unsupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryZipSource source(c.bytes);
        ZipArchive archive;
        EXPECT_EQ(archive.Open(source), c.expected);
    }
}

TEST(ZipArchiveTest, AStoppingSinkStopsTheExtraction) {
    ZipBuilder zip;
    zip.Add("a.ttf", std::string(300000, 'q'));
    MemoryZipSource source(zip.Build());
    ZipArchive archive;
    ASSERT_EQ(archive.Open(source), ZipStatus::Ok);
    int calls = 0;
    // The first call returns true (1 < 2) and the second false (2 < 2). The 300000 bytes need more
    // than two pieces, so a count of exactly 2 shows that no piece follows the refusal.
    EXPECT_EQ(archive.Extract(0, [&](const std::uint8_t*, std::size_t) { return ++calls < 2; }), ZipStatus::WriteFailed);
    EXPECT_EQ(calls, 2);
}

}  // namespace

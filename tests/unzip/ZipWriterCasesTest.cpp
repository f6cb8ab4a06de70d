// Archives of another zip writer: entries whose inflated size sits on either side of the
// reader's 64 KiB output piece, at several levels and stored, and a real font.
#include <gtest/gtest.h>

#include <string>

#include "common/io/FileSystem.h"
#include "unzip/MemoryZipSource.h"
#include "unzip/ZipArchive.h"
#include "common/text/TextConversion.h"

using common::ReadWholeFile;
using common::Utf8ToWide;
using common::WideToUtf8;

namespace {

std::string ReadFile(const char* path) {
    std::string bytes;
    ReadWholeFile(Utf8ToWide(path), bytes);
    return bytes;
}

// "zeros-65537-L9.bin" and "stored-65537.bin" hold that many zero bytes.
std::size_t ZeroCount(const std::wstring& name) {
    const std::size_t dash = name.find(L'-');
    return static_cast<std::size_t>(std::stoul(name.substr(dash + 1)));
}

TEST(ZipWriterCasesTest, EveryEntryOfPythonsZipfileExtractsWhole) {
    MemoryZipSource source(ReadFile(GH_ZIPFILE_CASES));
    ZipArchive archive;
    ASSERT_EQ(archive.Open(source), ZipStatus::Ok);
    ASSERT_GT(archive.EntryCount(), 40u);
    for (std::size_t i = 0; i < archive.EntryCount(); ++i) {
        const std::wstring name = archive.Entry(i)->name;
        SCOPED_TRACE(WideToUtf8(name));
        std::string bytes;
        const ZipStatus status = archive.Extract(i, [&](const std::uint8_t* data, std::size_t length) {
            bytes.append(reinterpret_cast<const char*>(data), length);
            return true;
        });
        EXPECT_EQ(status, ZipStatus::Ok) << WideToUtf8(ZipStatusName(status));
        if (name == L"font.ttf") {
            EXPECT_TRUE(bytes == ReadFile(GH_ZIPFILE_FONT));
        } else {
            EXPECT_TRUE(bytes == std::string(ZeroCount(name), '\0'));
        }
    }
}

}  // namespace

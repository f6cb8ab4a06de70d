// The four calls on archive files: entries land in named files only when they are whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "tests/unzip/ZipBuilder.h"
#include "common/io/FileSystem.h"
#include "unzip/Unzip.h"

using common::ReadWholeFile;

namespace {

// Builds small archives, writes them into a scratch folder and drives the Unzip calls on them as a
// caller would: open, get an item, write it to a file, close. One ZIPENTRY carries the wanted
// index in and the entry's name out, and that name picks the target path. The tests then read the
// folder back, so they check what is left on disk as well as the returned status.
std::string ReadAll(const std::wstring& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

TEST(UnzipFileTest, CountsNamesAndExtractsEntries) {
    ScratchFolder folder;
    ZipBuilder zip;
    zip.Add("dir/One.ttf", "first");
    zip.Add("Two.otf", "second", false);
    zip.Add("dir/", "");
    folder.WriteText(L"a.zip", zip.Build());

    HUNZIP archive = nullptr;
    ASSERT_EQ(UnzipOpenFileW(&archive, folder.File(L"a.zip").c_str(), ""), ZipStatus::Ok);
    ZIPENTRY entry;
    // Index -1 asks for no entry: the call puts the number of entries into the index field
    // instead, here 3.
    entry.index = -1;
    ASSERT_EQ(UnzipGetItemW(archive, &entry), ZipStatus::Ok);
    ASSERT_EQ(entry.index, 3);
    // Copied out because the loop reuses the same ZIPENTRY and overwrites its index.
    const int count = entry.index;
    std::vector<std::wstring> names;
    for (int i = 0; i < count; ++i) {
        entry.index = i;
        ASSERT_EQ(UnzipGetItemW(archive, &entry), ZipStatus::Ok);
        names.push_back(entry.name);
        // The folder entry "dir/" is counted and can be read, but its name is empty, so there is
        // no file to write for it.
        if (entry.name.empty()) continue;
        EXPECT_EQ(UnzipItemToFileW(archive, folder.File(entry.name).c_str(), &entry), ZipStatus::Ok);
    }
    // Valid indexes run from 0 to 2, so 3 is the first one past the end.
    entry.index = 3;
    EXPECT_EQ(UnzipGetItemW(archive, &entry), ZipStatus::BadIndex);
    EXPECT_EQ(UnzipClose(archive), ZipStatus::Ok);

    EXPECT_EQ(names, (std::vector<std::wstring>{L"One.ttf", L"Two.otf", L""}));
    EXPECT_EQ(ReadAll(folder.File(L"One.ttf")), "first");
    EXPECT_EQ(ReadAll(folder.File(L"Two.otf")), "second");
}

TEST(UnzipFileTest, AFailedEntryLeavesNoFileAndKeepsAnEarlierOne) {
    ScratchFolder folder;
    ZipBuildEntry bad;
    bad.name = "Bad.ttf";
    // The content is longer than 64 KiB and its CRC can be judged only after the last byte, so the
    // failure comes late, when much of the entry has already been inflated.
    bad.content = std::string(100000, 'b');
    bad.crcXor = 0x55;
    ZipBuilder zip;
    zip.Add(bad);
    bad.name = "Earlier.ttf";
    zip.Add(bad);
    folder.WriteText(L"bad.zip", zip.Build());
    folder.WriteText(L"Earlier.ttf", "the previous file");

    HUNZIP archive = nullptr;
    ASSERT_EQ(UnzipOpenFileW(&archive, folder.File(L"bad.zip").c_str(), nullptr), ZipStatus::Ok);
    for (int i = 0; i < 2; ++i) {
        ZIPENTRY entry;
        entry.index = i;
        ASSERT_EQ(UnzipGetItemW(archive, &entry), ZipStatus::Ok);
        EXPECT_EQ(UnzipItemToFileW(archive, folder.File(entry.name).c_str(), &entry), ZipStatus::CrcMismatch);
    }
    UnzipClose(archive);

    EXPECT_FALSE(folder.Exists(L"Bad.ttf"));
    EXPECT_EQ(ReadAll(folder.File(L"Earlier.ttf")), "the previous file");
    auto names = folder.Names();
    // Directory iteration has no fixed order. After sorting, "E" comes before "b" because
    // upper-case letters have the lower codes.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Earlier.ttf", L"bad.zip"}));  // no temporary file stayed
}

TEST(UnzipFileTest, OpenFailuresAreReported) {
    ScratchFolder folder;
    folder.WriteText(L"text.zip", "plain text");
    // Starts as a non-null value, so the null check below proves that a failed open resets the
    // handle.
    HUNZIP archive = reinterpret_cast<HUNZIP>(1);
    EXPECT_EQ(UnzipOpenFileW(&archive, folder.File(L"missing.zip").c_str(), ""), ZipStatus::OpenFailed);
    EXPECT_EQ(archive, nullptr);
    EXPECT_EQ(UnzipOpenFileW(&archive, folder.File(L"text.zip").c_str(), ""), ZipStatus::NotAnArchive);
    ZipBuilder zip;
    zip.Add("a.ttf", "a");
    folder.WriteText(L"ok.zip", zip.Build());
    // The same kind of archive opens elsewhere with an empty third argument, so the refusal comes
    // from the text given here.
    EXPECT_EQ(UnzipOpenFileW(&archive, folder.File(L"ok.zip").c_str(), "secret"), ZipStatus::Unsupported);
    ZIPENTRY entry;
    EXPECT_EQ(UnzipGetItemW(nullptr, &entry), ZipStatus::BadIndex);
    EXPECT_EQ(UnzipItemToFileW(nullptr, folder.File(L"x").c_str(), &entry), ZipStatus::BadIndex);
}

TEST(UnzipFileTest, TheCapGivenAtOpeningBoundsEveryEntry) {
    ScratchFolder folder;
    ZipBuilder zip;
    zip.Add("small.ttf", std::string(1000, 's'));
    zip.Add("large.ttf", std::string(5000, 'l'));
    folder.WriteText(L"cap.zip", zip.Build());
    HUNZIP archive = nullptr;
    // The cap of 4096 bytes lies between the two entries, 1000 and 5000. Opening still succeeds,
    // since the cap is applied to each entry when it is extracted.
    ASSERT_EQ(UnzipOpenFileW(&archive, folder.File(L"cap.zip").c_str(), "", 4096), ZipStatus::Ok);
    ZIPENTRY entry;
    entry.index = 0;
    UnzipGetItemW(archive, &entry);
    EXPECT_EQ(UnzipItemToFileW(archive, folder.File(entry.name).c_str(), &entry), ZipStatus::Ok);
    entry.index = 1;
    UnzipGetItemW(archive, &entry);
    EXPECT_EQ(UnzipItemToFileW(archive, folder.File(entry.name).c_str(), &entry), ZipStatus::TooLarge);
    UnzipClose(archive);
    EXPECT_FALSE(folder.Exists(L"large.ttf"));
}

}  // namespace

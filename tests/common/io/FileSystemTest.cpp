#include "common/io/FileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

#include "tests/support/ScratchFolder.h"
#include "common/io/WriteFault.h"

using common::DeleteFileAt;
using common::FileExists;
using common::JoinPath;
using common::ReadWholeFile;
using common::ScopedWriteFault;
using common::WriteFileAtomic;

using ::testing::ElementsAre;

namespace {

std::string Read(const std::wstring& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    return bytes;
}

// The i / 7 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256 is 36.
// Blocks written twice or in the wrong order therefore tend to show up in the comparison.
std::string PatternBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    return bytes;
}

TEST(FileSystem, WritesAndReadsBackEveryByte) {
    ScratchFolder folder;
    const struct {
        const wchar_t* name;
        // A std::string with an explicit length carries the inner and trailing NULs that a plain
        // literal would lose.
        std::string bytes;
    } cases[] = {
        {L"empty.dat", std::string()},
        {L"nuls.dat", std::string("a\0b\0\0", 5)},
        {L"한글 이름.dat", "\xB0\xA1\xFF\x80"},
        {L"large.dat", PatternBytes(3 * 1024 * 1024 + 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes");
        const std::wstring path = folder.File(c.name);
        ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
        EXPECT_TRUE(FileExists(path));
        EXPECT_EQ(Read(path), c.bytes);
    }
    // The Korean name reached the file system as that name, not as mangled bytes.
    EXPECT_TRUE(std::filesystem::exists(folder.Native() / std::filesystem::path(u8"한글 이름.dat")));
}

TEST(FileSystem, ReplacingLeavesOnlyTheNewContentAndNoTemporaryFile) {
    ScratchFolder folder;
    const std::wstring path = folder.File(L"Package.dat");
    // The first text is longer on purpose: overwriting in place without truncating would leave its
    // tail behind "second".
    ASSERT_TRUE(WriteFileAtomic(path, "a longer first version"));
    ASSERT_TRUE(WriteFileAtomic(path, "second"));
    EXPECT_EQ(Read(path), "second");
    EXPECT_THAT(folder.Names(), ElementsAre(L"Package.dat"));
}

TEST(FileSystem, FailedWriteKeepsThePreviousFileAndRemovesItsTemporaryFile) {
    const std::string previous = "previous document";
    const std::string next = PatternBytes(100000);
    // Fails before the first byte, after one, halfway at 50000, and at 99999, one byte short of
    // complete, where a truncated file would be easiest to mistake for a good one.
    for (std::size_t failAfter : {std::size_t{0}, std::size_t{1}, next.size() / 2, next.size() - 1}) {
        SCOPED_TRACE(testing::Message() << "fails after " << failAfter << " bytes");
        ScratchFolder folder;
        const std::wstring path = folder.File(L"Package.dat");
        ASSERT_TRUE(WriteFileAtomic(path, previous));
        {
            ScopedWriteFault fault(failAfter);
            EXPECT_FALSE(WriteFileAtomic(path, next));
        }
        EXPECT_EQ(Read(path), previous);
        EXPECT_THAT(folder.Names(), ElementsAre(L"Package.dat"));
    }
}

TEST(FileSystem, FailedFirstWriteLeavesNoFileBehind) {
    ScratchFolder folder;
    const std::wstring path = folder.File(L"new.dat");
    {
        ScopedWriteFault fault(3);
        EXPECT_FALSE(WriteFileAtomic(path, "0123456789"));
    }
    EXPECT_FALSE(FileExists(path));
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(WriteFileAtomic(path, "0123456789"));  // the fault is gone with its scope
}

TEST(FileSystem, ReplaceThatCannotHappenRemovesTheTemporaryFile) {
    ScratchFolder folder;
    // A folder already has the target's name, so the new file cannot take its place; the listing
    // must still show that folder alone.
    std::filesystem::create_directory(folder.Native() / "occupied");
    EXPECT_FALSE(WriteFileAtomic(folder.File(L"occupied"), "text"));
    EXPECT_THAT(folder.Names(), ElementsAre(L"occupied"));

    // Here the parent folder does not exist, and the listing afterwards shows that the write did
    // not create it.
    EXPECT_FALSE(WriteFileAtomic(JoinPath(folder.File(L"missing"), L"file.dat"), "text"));
    EXPECT_THAT(folder.Names(), ElementsAre(L"occupied"));
}

TEST(FileSystem, ReadsOnlyFiles) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Native() / "sub");
    // Filled beforehand so that the empty check proves a failed read clears the caller's string.
    std::string bytes = "left over";
    EXPECT_FALSE(ReadWholeFile(folder.File(L"missing.dat"), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadWholeFile(folder.File(L"sub"), bytes));
    EXPECT_FALSE(FileExists(folder.File(L"sub")));
    EXPECT_FALSE(FileExists(folder.File(L"missing.dat")));
}

TEST(FileSystem, PathsWithBackslashesReachNestedFolders) {
    ScratchFolder folder;
    std::filesystem::create_directories(folder.Native() / "a" / "b");
    const std::wstring path = JoinPath(JoinPath(folder.File(L"a"), L"b"), L"c.txt");
    ASSERT_TRUE(WriteFileAtomic(path, "nested"));
    // Looks the file up through native path parts. Where backslash is an ordinary character, an
    // unconverted path would name one file called "a\b\c.txt" instead of reaching the nested
    // folder.
    EXPECT_TRUE(std::filesystem::exists(folder.Native() / "a" / "b" / "c.txt"));
    EXPECT_EQ(Read(path), "nested");
}

TEST(FileSystem, DeletesFilesOnly) {
    ScratchFolder folder;
    const std::wstring path = folder.File(L"gone.dat");
    ASSERT_TRUE(WriteFileAtomic(path, "x"));
    EXPECT_TRUE(DeleteFileAt(path));
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(DeleteFileAt(path));
}

#ifdef _WIN32
// The shared library may hold Package.dat open for writing while the program reads it.
TEST(FileSystem, ReadsAFileAnotherProgramHoldsOpenForWriting) {
    ScratchFolder folder;
    const std::wstring path = folder.File(L"Package.dat");
    ASSERT_TRUE(WriteFileAtomic(path, "document"));
    // This handle has write access and lets others only read. Windows then refuses a reader whose
    // own share mode leaves out FILE_SHARE_WRITE, so ReadWholeFile has to allow it.
    HANDLE writer = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    std::string bytes;
    // The result is kept so that the handle is closed before anything is checked.
    const bool read = ReadWholeFile(path, bytes);
    ::CloseHandle(writer);
    EXPECT_TRUE(read);
    EXPECT_EQ(bytes, "document");
}
#endif

TEST(FileSystem, JoinPathPutsOneBackslashBetween) {
    EXPECT_EQ(JoinPath(L"C:\\ProgramData\\Hanvara", L"Package.dat"), L"C:\\ProgramData\\Hanvara\\Package.dat");
    EXPECT_EQ(JoinPath(L"folder\\", L"name"), L"folder\\\\name");  // no tidying: "%s\%s"
    // The separator goes in even after an empty folder, which on Windows turns a relative name
    // into one at the current drive's root.
    EXPECT_EQ(JoinPath(L"", L"name"), L"\\name");
}

}  // namespace

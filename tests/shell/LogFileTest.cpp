/*
 * Drives StartLogFile and WriteLog against a real file in a scratch folder, then reads the bytes
 * back to check stamps, encoding, line ends and content. The log's path and sink outlive a single
 * test, so the fixture resets them in TearDown. Lines splits the file and MessageOf strips the
 * stamp, which leaves plain message text to compare. A started log already holds one line, so a
 * test's own first message is at index 1.
 */
#include "Glyphard/process/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "common/log/Log.h"

using common::SetLogSink;
using common::WriteLog;

namespace glyphard {
namespace {

// Compared byte for byte, so the Korean word is spelled as its four bytes: 3 + 4 + 1 + 48 makes 56
// bytes.
const std::string kFirstLineMessage = "GH \xBD\xC7\xC7\xE0 " + std::string(48, '-');  // "GH 실행 " in code page 949
// Two brackets, 19 characters of date and time and one space make 22 characters, the length
// MessageOf cuts off.
const std::regex kStamp(R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\] )");

class LogFileTest : public testing::Test {
protected:
    // Must stay declared before the two paths: members initialise in declaration order and both
    // paths call it.
    ScratchFolder folder;
    const std::wstring path = folder.File(L"GHlog.txt");
    const std::filesystem::path nativePath = folder.Native() / "GHlog.txt";

    // Runs before the members are destroyed, so logging lets go of the path while folder still
    // exists.
    void TearDown() override {
        StartLogFile(L"", false);
        SetLogSink(nullptr);
    }

    bool LogExists() const { return std::filesystem::exists(nativePath); }

    std::string Bytes() const {
        // Binary mode keeps CR LF as two bytes; text mode would fold it to LF and hide a wrong
        // line end. A missing file reads as an empty string.
        std::ifstream file(nativePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The file's lines without their CR LF; fails the test when a line ends otherwise.
    std::vector<std::string> Lines() const {
        const std::string bytes = Bytes();
        std::vector<std::string> lines;
        std::size_t start = 0;
        // For "ab\r\n\r\n" the first pass takes "ab" and moves start to 4, the second takes an
        // empty line and moves it to 6, the size. An empty file gives no lines.
        while (start < bytes.size()) {
            std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos) {
                ADD_FAILURE() << "the file does not end with CR LF";
                break;
            }
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    static std::string MessageOf(const std::string& line) {
        EXPECT_TRUE(std::regex_search(line, kStamp)) << line.substr(0, 40);
        // The length check keeps substr from throwing on a line shorter than the stamp.
        return line.size() >= 22 ? line.substr(22) : std::string();
    }

    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the log starts.
    void WriteOldRun() const { std::ofstream(nativePath, std::ios::binary) << "old run\r\n"; }
};

TEST_F(LogFileTest, EachRunStartsAFreshFileWithItsFirstLine) {
    WriteOldRun();
    StartLogFile(path, true);

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(MessageOf(lines[0]), kFirstLineMessage);
    EXPECT_NE(Bytes().substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(LogFileTest, SwitchedOffWritesNothingButStillRemovesTheOldFile) {
    WriteOldRun();
    StartLogFile(path, false);
    WriteLog(L"[Test] %d", 1);
    EXPECT_FALSE(LogExists());

    StartLogFile(L"", true);  // no path yet: nothing anywhere
    WriteLog(L"[Test] %d", 2);
    EXPECT_FALSE(LogExists());
}

TEST_F(LogFileTest, LinesAreStampedCp949TextWithCrLf) {
    StartLogFile(path, true);
    WriteLog(L"[CPackage::RegisterFont] %ls : %d", L"나눔고딕", 7);
    WriteLog(L"[CGlyphardDlg::Glyphard_Update] local : %d, server : %d\n", 1, 2);

    const std::vector<std::string> lines = Lines();
    // The start line, two messages and the empty line left by the \n. That last line has no stamp,
    // so it is compared without MessageOf.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(MessageOf(lines[1]), "[CPackage::RegisterFont] \xB3\xAA\xB4\xAE\xB0\xED\xB5\xF1 : 7");
    EXPECT_EQ(MessageOf(lines[2]), "[CGlyphardDlg::Glyphard_Update] local : 1, server : 2");
    EXPECT_EQ(lines[3], "") << "a message ending in a line break leaves an empty line";
}

TEST_F(LogFileTest, LongMessagesAreCutTo4095Characters) {
    StartLogFile(path, true);
    WriteLog(L"%ls", std::wstring(5000, L'x').c_str());

    const std::vector<std::string> lines = Lines();
    // Two lines show that the 905 characters over the limit are dropped and not wrapped. The stamp
    // does not count towards the 4095.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(MessageOf(lines[1]), std::string(4095, 'x'));
}

TEST_F(LogFileTest, SecretsNeverReachTheFile) {
    StartLogFile(path, true);
    WriteLog(L"[CPiece::Login] userid=%ls&ePassword=%ls", L"kim", L"5eb0e44d336ba0dd888ff4d2b0742f36597f4b23");
    WriteLog(L"[CPiece::LoadPiece] %ls", L"<LOGIN><SESSIONID>A1B2C3D4</SESSIONID></LOGIN>");

    const std::string bytes = Bytes();
    EXPECT_NE(bytes.find("userid=kim"), std::string::npos);
    // Searching for the first eight characters also catches a value that was only partly masked.
    EXPECT_EQ(bytes.find("5e884898"), std::string::npos);
    EXPECT_EQ(bytes.find("A1B2C3D4"), std::string::npos);
}

TEST_F(LogFileTest, LinesOfSeveralThreadsNeverInterleave) {
    StartLogFile(path, true);
    constexpr int kThreads = 6;
    constexpr int kLines = 60;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while earlier threads run.
        threads.emplace_back([t] {
            const std::wstring body(300, static_cast<wchar_t>(L'a' + t));
            for (int i = 0; i < kLines; ++i) WriteLog(L"[Thread %d] %d %ls", t, i, body.c_str());
        });
    }
    for (auto& thread : threads) thread.join();

    const std::vector<std::string> lines = Lines();
    // 1 + 6 * 60 = 361 lines, so a lost or split line shows up here.
    ASSERT_EQ(lines.size(), 1u + kThreads * kLines);
    // The back-reference demands 299 more copies of the first letter, 300 in all, so one letter
    // from another thread breaks the match.
    const std::regex whole(R"(\[Thread (\d)\] \d+ ([a-f])\2{299})");
    std::vector<int> perThread(kThreads, 0);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::smatch match;
        const std::string message = MessageOf(lines[i]);
        ASSERT_TRUE(std::regex_match(message, match, whole)) << "line " << i << ": " << message.substr(0, 60);
        const int thread = std::stoi(match[1]);
        // Ties the body to its number: thread 2 must have written the letter c.
        EXPECT_EQ(match[2].str()[0], 'a' + thread);
        ++perThread[thread];
    }
    for (int count : perThread) EXPECT_EQ(count, kLines);
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedLosesTheLineQuietly) {
    const std::wstring unreachable = folder.File(L"no such folder\\GHlog.txt");
    StartLogFile(unreachable, true);
    WriteLog(L"[Test] lost");
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "no such folder"));

    StartLogFile(path, true);  // and the next good path works as usual
    WriteLog(L"[Test] kept");
    // The start line and "kept": the lost line is not held back and written later.
    EXPECT_EQ(Lines().size(), 2u);
}

}  // namespace
}  // namespace glyphard

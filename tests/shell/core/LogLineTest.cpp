#include "Glyphard/process/LogLine.h"

#include <gtest/gtest.h>

#include <climits>

#include "Glyphard/process/ProfileSettings.h"

namespace glyphard {
namespace {

// Month, day and time have one digit each, so a missing leading zero would show in the stamp.
const LogTime kTime{2024, 3, 5, 7, 8, 9};

TEST(LogLine, StampMessageAndCrLf) {
    EXPECT_EQ(EncodeLogLine(kTime, L"[CGlyphardDlg::OnClose] GH Exited"),
              "[2024-03-05 07:08:09] [CGlyphardDlg::OnClose] GH Exited\r\n");
    // A message that ends with a line break leaves an empty line after it.
    EXPECT_EQ(EncodeLogLine(kTime, L"local : 1\n"), "[2024-03-05 07:08:09] local : 1\r\n\r\n");
    // The year is padded to four digits, 987 to 0987, and an empty message still leaves the space
    // after the stamp.
    EXPECT_EQ(EncodeLogLine(LogTime{987, 12, 31, 23, 59, 0}, L""), "[0987-12-31 23:59:00] \r\n");
}

TEST(LogLine, KoreanTextIsStoredInCodePage949) {
    // 한 = C7 D1, 글 = B1 DB in code page 949; no byte-order mark.
    EXPECT_EQ(EncodeLogLine(kTime, L"한글"), "[2024-03-05 07:08:09] \xC7\xD1\xB1\xDB\r\n");
}

TEST(LogLine, SecretsNeverReachTheLine) {
    const std::string line = EncodeLogLine(
        kTime, L"[CPiece::Login] userid=kim&ePassword=5e884898da28047151d0e56f8dc62927 <SESSIONID>s3ss10n</SESSIONID>");
    EXPECT_NE(line.find("userid=kim"), std::string::npos);
    EXPECT_EQ(line.find("5e884898"), std::string::npos);
    EXPECT_EQ(line.find("s3ss10n"), std::string::npos);
}

TEST(ProfileSettings, PingIntervalIsKeptInMilliseconds) {
    const struct {
        int seconds;
        unsigned ms;
    } cases[] = {{60, 60000}, {300, 300000}, {0, 0}, {-5, 0}, {2147483, 2147483000u}, {2147484, 0x7FFFFFFF}, {INT_MAX, 0x7FFFFFFF}};
    // Negative seconds give 0. 2147483 seconds are 2147483000 ms and still fit below 2147483647,
    // while one second more would pass it and is held at that limit.
    for (const auto& c : cases) EXPECT_EQ(PingIntervalMilliseconds(c.seconds), c.ms) << c.seconds;
    EXPECT_EQ(ProfileSettings{}.pingIntervalMs, 300000u);
}

}  // namespace
}  // namespace glyphard

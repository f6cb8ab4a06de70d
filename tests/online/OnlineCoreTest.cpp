// Client identification and URL segments.
#include <gtest/gtest.h>

#include <windows.h>

#include "Glyphard/online/OsInfo.h"
#include "Glyphard/online/UnzipEntryCap.h"
#include "common/text/UrlText.h"

using glyphard::online::ClientIdentification;
using glyphard::online::CurrentOsInfo;
using glyphard::online::GetOSInfo;
using glyphard::online::OsBitnessFor;
using glyphard::online::OsNameFor;
using glyphard::online::UnzipEntryCapFromSetting;

using common::PercentEncodeSegment;
using common::UrlForFile;

namespace {

// Checks the mappings behind the client's identification, URL segments and the unzip cap with
// fixed inputs, and asks the running system once, through GetOSInfo, before the current values are
// compared.
TEST(OsInfoTest, NamesAndBitness) {
    struct Case {
        unsigned major, minor;
        bool workstation;
        const wchar_t* name;
    } cases[] = {
        {6, 3, true, L"8.1"}, {6, 2, true, L"8"},   {6, 1, true, L"7"},         {6, 0, true, L"Vista"},
        {5, 1, true, L"XP"},  {10, 0, true, L""},   {6, 1, false, L"Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(OsNameFor(c.major, c.minor, c.workstation), c.name) << c.major << "." << c.minor;
    EXPECT_EQ(OsBitnessFor(9), L"64");
    EXPECT_EQ(OsBitnessFor(0), L"32");
    EXPECT_EQ(OsBitnessFor(12), L"Unknown");

    GetOSInfo();
    EXPECT_EQ(CurrentOsInfo().bitness, L"64");  // the x64 program on x64 Wine
    EXPECT_EQ(ClientIdentification(), CurrentOsInfo().name + L"_64");
}

TEST(UrlTextTest, NamesBecomeOneSegment) {
    EXPECT_EQ(UrlForFile(L"http://h/files/", L"Nanum Square(1).ttf"), L"http://h/files/Nanum%20Square(1).ttf");
    // The percent sign is escaped like the other reserved characters, so text that is already
    // encoded would be encoded a second time: `%20` would become `%2520`.
    EXPECT_EQ(PercentEncodeSegment(L"a?b#c%d&e=f+g"), L"a%3Fb%23c%25d%26e%3Df%2Bg");
    // The escapes stand for UTF-8 bytes, not characters: U+D55C is ED 95 9C and gives three of
    // them.
    EXPECT_EQ(PercentEncodeSegment(L"\xD55C.otf"), L"%ED%95%9C.otf");
}

TEST(UnzipEntryCapTest, MegabytesOrTheDefault) {
    EXPECT_EQ(UnzipEntryCapFromSetting(L"64"), 64ull << 20);
    // A bad value is refused whole: `12x` is not read as 12, and the last one, too large for 64
    // bits, does not wrap round to some other cap.
    for (const wchar_t* bad : {L"", L"0", L"-5", L"12x", L"99999999999999999999"})
        EXPECT_EQ(UnzipEntryCapFromSetting(bad), 256ull << 20) << bad;
}

}  // namespace

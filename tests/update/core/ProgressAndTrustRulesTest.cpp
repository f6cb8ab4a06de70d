// What the updater's window shows from its counters, and the rules of the signature check that
// do not need the system: which files are code, and the pinned thumbprints.
#include <gtest/gtest.h>

#include <string>

#include "common/trust/ExecutableRule.h"
#include "common/trust/PublisherPins.h"
#include "common/update/UpdateProgress.h"

namespace {

using namespace common::update;
using namespace common::trust;

// The calls follow the updater's order: Begin with the announced totals, then for each file
// StartFile, progress reports and FinishFile.
TEST(UpdateProgress, TwoFilesOf100And300Bytes) {
    UpdateProgress progress;
    progress.Begin(2, 400);
    progress.StartFile();
    ProgressView view = progress.OnProgress(0, 0);
    EXPECT_EQ(view.fileCountText, L"( 1 / 2 )");
    EXPECT_EQ(view.byteText, L"( 0 / 400 )");
    EXPECT_FALSE(view.filePercent.has_value()) << "no size yet: the bar stays";
    view = progress.OnProgress(50, 100);
    EXPECT_EQ(view.filePercent, 50);
    // 50 of 400 bytes is 12.5 percent, and the fraction is dropped.
    EXPECT_EQ(view.overallPercent, 12);
    view = progress.OnProgress(100, 100);
    EXPECT_EQ(view.byteText, L"( 100 / 400 )");
    EXPECT_EQ(view.overallPercent, 25);
    // The end reported again, and the file's end: counted once.
    progress.OnProgress(100, 100);
    // The file's 100 bytes were already counted when progress reached its full size, so finishing
    // it must not bring the total to 200.
    view = progress.FinishFile(100);
    EXPECT_EQ(view.byteText, L"( 100 / 400 )");
    EXPECT_EQ(progress.CompletedBytes(), 100u);

    progress.StartFile();
    view = progress.OnProgress(0, 0);
    EXPECT_EQ(view.fileCountText, L"( 2 / 2 )");
    // The second file starts from the 100 bytes already completed, so its own 300 bring the total
    // to 400.
    EXPECT_EQ(view.byteText, L"( 100 / 400 )");
    EXPECT_EQ(view.overallPercent, 25);
    view = progress.OnProgress(300, 300);
    EXPECT_EQ(view.byteText, L"( 400 / 400 )");
    EXPECT_EQ(view.overallPercent, 100);
}

TEST(UpdateProgress, AFileWithoutSizeCountsWhenItEndsAndBarsStayInRange) {
    UpdateProgress progress;
    progress.Begin(1, 0);
    progress.StartFile();
    // The value does not fit in 32 bits, so the byte counters have to be 64 bits wide. The size is
    // reported as 0, which means unknown.
    ProgressView view = progress.OnProgress(7000000000ull, 0);
    EXPECT_EQ(view.byteText, L"( 7000000000 / 0 )");
    EXPECT_FALSE(view.overallPercent.has_value()) << "a TRANSFERSIZE of 0 leaves the bar";
    view = progress.FinishFile(7000000000ull);
    // With no known size, progress alone cannot tell that the file is complete, so its bytes are
    // added at the end.
    EXPECT_EQ(progress.CompletedBytes(), 7000000000ull);

    UpdateProgress small;
    small.Begin(1, 10);
    small.StartFile();
    EXPECT_EQ(small.OnProgress(500, 500).overallPercent, 100) << "more than announced stays at 100";
    // Multiplying this value by 100 would overflow 64 bits. One byte short of the total must still
    // give 99 and not 100.
    EXPECT_EQ(Percent(18446744073709551615ull - 1, 18446744073709551615ull), 99);
    EXPECT_EQ(Percent(3, 0), std::nullopt);
}

TEST(ExecutableRule, CodeByNameOrByContent) {
    // The last name ends in dots and a blank, which Windows drops when it opens a file, so it
    // would still run as a.exe.
    for (const wchar_t* name : {L"a.exe", L"A.DLL", L"x.ocx", L"x.cpl", L"x.scr", L"x.com", L"x.sys", L"x.msi",
                                L"x.bat", L"x.cmd", L"x.js", L"x.vbs", L"x.ps1", L"x.lnk", L"sub\\a.Exe", L"a.exe. .."}) {
        EXPECT_TRUE(HasExecutableExtension(name)) << name;
    }
    // Only the last extension counts, and it must match completely: "a.jsx" is not "js", and
    // "a.dll_0001", a download's name, is not "dll".
    for (const wchar_t* name : {L"a.txt", L"exe", L"a.exe.txt", L"a.jsx", L"a.dll_0001", L"a"}) {
        EXPECT_FALSE(HasExecutableExtension(name)) << name;
    }
    EXPECT_TRUE(NeedsSignature(L"readme.txt", "MZ\x90"));
    // The two leading bytes are compared with their case, so "Mz" is not taken for a program.
    EXPECT_FALSE(NeedsSignature(L"readme.txt", "Mz"));
    EXPECT_TRUE(NeedsSignature(L"tool.exe", "plain text"));
}

TEST(ExecutableRule, APeFileHasItsSignatureWhereTheHeaderSays) {
    std::string pe(256, '\0');
    pe[0] = 'M';
    pe[1] = 'Z';
    // A PE file keeps the offset of its signature at 0x3C, as four bytes with the lowest first.
    // Here it is 0x80.
    pe[0x3C] = static_cast<char>(0x80);
    // The length is given because the signature contains zero bytes, at which a plain literal
    // would end.
    pe.replace(0x80, 4, std::string("PE\0\0", 4));
    EXPECT_TRUE(IsPortableExecutable(pe));
    // The signature takes bytes 0x80 to 0x83, so 0x83 bytes leave out its last one.
    EXPECT_FALSE(IsPortableExecutable(pe.substr(0, 0x83))) << "the signature cut off";
    std::string far = pe;
    far[0x3F] = static_cast<char>(0x7F);  // an offset far past the bytes
    EXPECT_FALSE(IsPortableExecutable(far));
    EXPECT_FALSE(IsPortableExecutable("MZ"));
    EXPECT_FALSE(IsPortableExecutable(std::string(256, 'M')));
}

TEST(PublisherPins, HexInEitherCaseSeparatedBySemicolonsBlanksIgnored) {
    const std::wstring a(64, L'a');
    const std::wstring b = L"C9D14481570B8F12295C4C775E2C2E15BC084CE33854FD116EF616B8C7903BC4";
    // The second pin has a blank in its middle and is still one thumbprint. The empty entries
    // after it are skipped and do not count as rejected.
    const PublisherPins pins = ParsePublisherPins(L" " + a + L" ; " + b.substr(0, 10) + L" " + b.substr(10) + L";;");
    ASSERT_EQ(pins.thumbprints.size(), 2u);
    EXPECT_EQ(pins.rejected, 0u);
    EXPECT_EQ(ThumbprintHex(pins.thumbprints[0]), a);
    EXPECT_EQ(ThumbprintHex(pins.thumbprints[1]), L"c9d14481570b8f12295c4c775e2c2e15bc084ce33854fd116ef616b8c7903bc4");
    EXPECT_TRUE(pins.Contains(pins.thumbprints[1]));
    EXPECT_FALSE(pins.Contains(Thumbprint{}));

    // Three entries are rejected: one with 63 digits, one with 65, and one of the right length
    // that contains a "g". The correct one after them is still accepted.
    const PublisherPins bad = ParsePublisherPins(a.substr(1) + L";" + a + L"0;" + std::wstring(63, L'0') + L"g;" + a);
    EXPECT_EQ(bad.thumbprints.size(), 1u);
    EXPECT_EQ(bad.rejected, 3u);
    EXPECT_TRUE(ParsePublisherPins(L"").thumbprints.empty());
    EXPECT_EQ(ParsePublisherPins(L"  ;  ").rejected, 0u);
}

}  // namespace

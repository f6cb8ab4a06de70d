// A release is checked whole before anything is fetched: every name, every listed size and the
// cap; and how each listed size reads.
#include <gtest/gtest.h>

#include <string>

#include "common/update/ReleasePlan.h"
#include "common/update/UpdateManifest.h"

namespace {

using namespace common::update;

UpdateManifest Listing(std::initializer_list<ManifestFile> files) {
    UpdateManifest manifest;
    manifest.files = files;
    return manifest;
}

TEST(ParseFileSize, OnlyPlainDigitsGiveASize) {
    EXPECT_EQ(ParseFileSize(L"100000"), 100000u);
    EXPECT_EQ(ParseFileSize(L" 24\r\n"), 24u);
    EXPECT_EQ(ParseFileSize(L"0"), 0u);
    EXPECT_EQ(ParseFileSize(L"18446744073709551615"), 18446744073709551615ull);
    for (const wchar_t* unknown : {L"", L"  ", L"-5", L"24 bytes", L"0x10", L"1e6", L"18446744073709551616"}) {
        EXPECT_EQ(ParseFileSize(unknown), std::nullopt) << unknown;
    }
}

TEST(PlanRelease, EveryFileWithItsSizeAndTheTotal) {
    const ReleasePlan plan = PlanRelease(
        Listing({{L"Release.txt_0001", L"24"}, {L"docs_Guide.txt_0001", L"31"}, {L"GlyphardUpdater.exe.zip", L"3168"}}),
        1u << 20);
    ASSERT_FALSE(plan.failure.has_value()) << plan.failure->reason;
    ASSERT_EQ(plan.files.size(), 3u);
    EXPECT_EQ(plan.files[1].release.installPath, L"docs\\Guide.txt");
    EXPECT_EQ(plan.files[1].size, 31u);
    EXPECT_TRUE(plan.files[2].release.updaterCopy);
    EXPECT_EQ(plan.totalSize, 24u + 31u + 3168u);
    EXPECT_FALSE(PlanRelease(Listing({}), 0).failure.has_value()) << "an empty list is a release too";
}

// The first entry that cannot be fetched whole stops the plan, whatever comes after it.
TEST(PlanRelease, TheFirstFileThatCannotBeHeldToItsSizeStopsIt) {
    struct Case {
        ManifestFile bad;
        std::wstring reason;
    };
    const std::uint64_t cap = 1u << 20;
    const Case cases[] = {
        {{L"..\\x.txt_0001", L"24"}, reason::NameRefused()},
        {{L"Package.dat_0001", L"24"}, reason::NameRefused()},
        {{L"GlyphardUpdater.dat", L"24"}, reason::NameRefused()},
        {{L"Short.bin_0001", L""}, reason::NoSize()},
        {{L"Short.bin_0001", L"about 100"}, reason::NoSize()},
        {{L"Large.bin_0001", std::to_wstring(cap + 1)}, reason::LargerThanLimit(cap)},
    };
    for (const Case& c : cases) {
        const ReleasePlan plan =
            PlanRelease(Listing({{L"Release.txt_0001", L"24"}, c.bad, {L"Other.txt_0001", L"5"}}), cap);
        ASSERT_TRUE(plan.failure.has_value()) << c.bad.fileName;
        EXPECT_EQ(plan.failure->fileName, c.bad.fileName);
        EXPECT_EQ(plan.failure->reason, c.reason) << c.bad.fileName;
    }
    EXPECT_FALSE(PlanRelease(Listing({{L"Large.bin_0001", std::to_wstring(cap)}}), cap).failure.has_value())
        << "a file of exactly the cap is allowed";
}

}  // namespace

// The codes of the system-information exports.
#include <gtest/gtest.h>

#include "GlyphardDll/system/SystemCodes.h"

TEST(SystemCodes, OsVersionCodes) {
    const struct {
        unsigned major, minor;
        bool workstation;
        int code;
    } cases[] = {
        {5, 0, true, 1}, {5, 0, false, 1}, {5, 1, true, 2}, {5, 2, false, 3},
        {6, 0, true, 4}, {6, 0, false, 5}, {6, 1, true, 6}, {6, 1, false, 5},
        {6, 2, true, 0}, {6, 3, true, 0}, {10, 0, true, 0}, {5, 3, true, 0}, {4, 0, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OsVersionCode(c.major, c.minor, c.workstation), c.code) << c.major << "." << c.minor;
}

// Letter case is ignored, but the rest must match whole: "x86 " with its trailing blank gives 0.
TEST(SystemCodes, ProcessorTypeCodes) {
    const struct {
        const wchar_t* architecture;
        int code;
    } cases[] = {
        {L"x86", 1}, {L"X86", 1}, {L"AMD64", 2}, {L"amd64", 2}, {L"IA64", 3},
        {L"ARM64", 0}, {L"x86 ", 0}, {L"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ProcessorTypeCode(c.architecture), c.code) << c.architecture;
}

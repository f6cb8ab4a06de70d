/*
 * Writes small Config.cfg files into scratch folders and checks what LoadConfig makes of them. A
 * table of file texts and expected settings drives the single test.
 */
#include "Glyphard/process/ProfileConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/ScratchFolder.h"

namespace glyphard {
namespace {

struct ProfileCase {
    const char* name;
    const char* contents;  // nullptr: no file
    ProfileSettings expected;
};

// Arguments are positional and six are bools, so a swapped pair would still compile. The interval
// is in milliseconds while the file holds seconds: PingInterval=60 expects 60000.
ProfileSettings Profile(bool autoStart, bool alwaysOnTop, bool trayStart, bool fontPreview, bool activeType,
                        bool logEnabled, unsigned pingMs) {
    return ProfileSettings{autoStart, alwaysOnTop, trayStart, fontPreview, activeType, logEnabled, pingMs};
}

// A missing key takes its default, but a key with non-numeric text reads as 0: AutoStart=yes
// switches off what is on by default, and PingInterval=often gives 0, not 300000. TrayStart=2
// counts as on.
TEST(ProfileConfig, ReadsEachKeyWithItsDefault) {
    const ProfileCase cases[] = {
        {"no file", nullptr, Profile(true, false, false, false, false, false, 300000)},
        {"empty section", "[General]\r\n", Profile(true, false, false, false, false, false, 300000)},
        {"every key",
         "[General]\r\nAutoStart=0\r\nAlwaysOnTop=1\r\nTrayStart=1\r\nFontPreview=1\r\nActiveType=1\r\n"
         "PingInterval=60\r\nLog=1\r\n",
         Profile(false, true, true, true, true, true, 60000)},
        {"non-numeric values read as 0", "[General]\r\nAutoStart=yes\r\nPingInterval=often\r\nLog=on\r\n",
         Profile(false, false, false, false, false, false, 0)},
        {"other sections do not count", "[Other]\r\nLog=1\r\nPingInterval=5\r\n[General]\r\nTrayStart=2\r\n",
         Profile(true, false, true, false, false, false, 300000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, so the case without a file cannot find an earlier one.
        ScratchFolder folder;
        const std::wstring path = folder.File(L"Config.cfg");
        if (c.contents != nullptr) std::ofstream(folder.Native() / "Config.cfg", std::ios::binary) << c.contents;

        const ProfileSettings profile = LoadConfig(path);
        EXPECT_EQ(profile.autoStart, c.expected.autoStart);
        EXPECT_EQ(profile.alwaysOnTop, c.expected.alwaysOnTop);
        EXPECT_EQ(profile.trayStart, c.expected.trayStart);
        EXPECT_EQ(profile.fontPreview, c.expected.fontPreview);
        EXPECT_EQ(profile.activeType, c.expected.activeType);
        EXPECT_EQ(profile.logEnabled, c.expected.logEnabled);
        EXPECT_EQ(profile.pingIntervalMs, c.expected.pingIntervalMs);
    }
}

}  // namespace
}  // namespace glyphard

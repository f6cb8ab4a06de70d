#include "Glyphard/process/ProfileConfig.h"

#include <windows.h>

#include "common/settings/AppFileNames.h"

using common::kConfigSection;
using common::kDefaultActiveType;
using common::kDefaultAlwaysOnTop;
using common::kDefaultAutoStart;
using common::kDefaultFontPreview;
using common::kDefaultLog;
using common::kDefaultPingIntervalSeconds;
using common::kDefaultTrayStart;

namespace glyphard {
namespace {

int ReadInt(const std::wstring& path, const wchar_t* key, int fallback) {
    return static_cast<int>(::GetPrivateProfileIntW(kConfigSection, key, fallback, path.c_str()));
}

}  // namespace

ProfileSettings LoadConfig(const std::wstring& configPath) {
    ProfileSettings profile;
    profile.autoStart = ReadInt(configPath, kAutoStartKey, kDefaultAutoStart) != 0;
    profile.alwaysOnTop = ReadInt(configPath, kAlwaysOnTopKey, kDefaultAlwaysOnTop) != 0;
    profile.trayStart = ReadInt(configPath, kTrayStartKey, kDefaultTrayStart) != 0;
    profile.fontPreview = ReadInt(configPath, kFontPreviewKey, kDefaultFontPreview) != 0;
    profile.activeType = ReadInt(configPath, kActiveTypeKey, kDefaultActiveType) != 0;
    profile.pingIntervalMs =
        PingIntervalMilliseconds(ReadInt(configPath, kPingIntervalKey, kDefaultPingIntervalSeconds));
    profile.logEnabled = ReadInt(configPath, kLogKey, kDefaultLog) != 0;
    return profile;
}

}  // namespace glyphard

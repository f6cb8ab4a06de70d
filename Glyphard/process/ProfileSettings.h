#pragma once
// The options of the profile file "Config.cfg", section "General", as the program holds them.

#include "common/settings/SettingDefaults.h"

namespace glyphard {

struct ProfileSettings {
    bool autoStart = common::kDefaultAutoStart != 0;
    bool alwaysOnTop = common::kDefaultAlwaysOnTop != 0;
    bool trayStart = common::kDefaultTrayStart != 0;
    bool fontPreview = common::kDefaultFontPreview != 0;
    bool activeType = common::kDefaultActiveType != 0;
    bool logEnabled = common::kDefaultLog != 0;
    unsigned pingIntervalMs = common::kDefaultPingIntervalSeconds * 1000u;
};

// Profile key names.
inline constexpr wchar_t kAutoStartKey[] = L"AutoStart";
inline constexpr wchar_t kAlwaysOnTopKey[] = L"AlwaysOnTop";
inline constexpr wchar_t kTrayStartKey[] = L"TrayStart";
inline constexpr wchar_t kFontPreviewKey[] = L"FontPreview";
inline constexpr wchar_t kActiveTypeKey[] = L"ActiveType";
inline constexpr wchar_t kPingIntervalKey[] = L"PingInterval";
inline constexpr wchar_t kLogKey[] = L"Log";

// The keep-alive interval is stored in seconds and kept in milliseconds. Values beyond what a
// timer accepts are held at its maximum; negative ones read as 0.
unsigned PingIntervalMilliseconds(int seconds);

}  // namespace glyphard

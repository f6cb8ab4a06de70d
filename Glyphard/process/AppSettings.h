#pragma once
// The settings of the program's registry key, the service addresses formed from them, and
// the rules that read, save and first-start them. Platform-free: the values come from and
// go to a SettingsStore.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/settings/SettingDefaults.h"
#include "common/settings/SettingNames.h"
#include "Glyphard/process/SettingsStore.h"
#include "common/net/SizeCap.h"

namespace glyphard {

struct AppSettings {
    // Values as read.
    std::wstring first2;
    std::wstring updateYN;
    std::wstring bmpCrate;
    std::wstring hanvaFontURL;
    std::wstring glyphardURL;
    std::wstring updatePermission;
    std::wstring savedUserId;  // the ID of the last sign-in; offered again by the sign-in dialog when not empty
    std::wstring fontFileURL;
    bool autoLoginOn = false;
    bool sortAscending = false;
    std::uint64_t answerCap = common::kDefaultAnswerCap;  // bytes; "AnswerLimitMB"
    std::uint64_t fontFileCap = common::kDefaultFontFileCap;            // bytes; "FontFileLimitMB"
    std::uint64_t archiveCap = common::kDefaultArchiveCap;              // bytes; "ArchiveLimitMB"
    std::uint64_t archiveUnpackCap = common::kDefaultArchiveUnpackCap;  // bytes; "ArchiveUnpackLimitMB"

    // Addresses formed from the values.
    std::wstring loginURL;
    std::wstring logoutURL;
    std::wstring pingURL;
    std::wstring pieceURL;
    std::wstring popupURL;
    std::wstring updateURL;  // the manifest address: "%ls?permission=%ls" of UpdateURL and the encoded UpdatePermission
};

// Reads every value (defaults for missing ones) and forms the service addresses.
AppSettings LoadSettings(SettingsStore& store);

// Writes First2, AppPath, UpdateYN, BMP_CRATE, ID, AutoLogin and SortAscending, in that order.
// `signedInUserId` (empty when nobody is signed in) becomes the last sign-in's ID; the ID is
// written while automatic sign-in is on, otherwise empty.
void SaveSettings(SettingsStore& store, AppSettings& settings, std::wstring_view appPath,
                  std::wstring_view signedInUserId);

// On the first start (First2 "Yes") turns automatic sign-in off and stores that at once,
// together with First2 "No". Returns whether this is the first start.
bool ApplyFirstStartRule(AppSettings& settings, SettingsStore& store);

// Only the exact text "Yes" enables the start-up update check.
bool UpdateCheckEnabled(const AppSettings& settings);

// "%d" reading of a stored number: leading white space, an optional sign and the digits that
// follow; anything else reads as 0. Saturates instead of overflowing.
int ParseDecimal(std::wstring_view text);

}  // namespace glyphard

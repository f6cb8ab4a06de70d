#pragma once
// Which store each value of the program's key may come from. Both programs run with
// administrator rights, so what steers them (service addresses, caps, the update channel, the
// pinned publishers) is taken from HKEY_LOCAL_MACHINE alone, which only administrators and the
// installer write. The per-user key, which any program of the user can write, may fill in only
// the preferences listed here; every other name, also one added later, is machine-wide only.

#include <string_view>

#include "common/settings/SettingNames.h"
#include "common/text/IgnoreCase.h"

namespace common {

enum class SettingSource {
    kMachineOnly,      // HKEY_LOCAL_MACHINE, else the default
    kMachineThenUser,  // HKEY_LOCAL_MACHINE, else HKEY_CURRENT_USER, else the default
};

// The values a user may keep for himself: they change how the window behaves for him, not
// whom the program talks to or what it accepts.
inline constexpr const wchar_t* kPerUserValues[] = {
    kFirst2Value,       // the first start's tutorial and sign-in rule
    kUpdateYNValue,     // can only switch the update check off
    kBmpCrateValue,     // read by nothing
    kAutoLoginValue,    // signs in with the user's own saved account
    kSortAscendingValue,
    kUserIdValue,       // names the account document, checked as a bare file name
};

// Registry value names compare without regard to case, as the registry does.
inline SettingSource SourceOf(std::wstring_view valueName) {
    for (const wchar_t* name : kPerUserValues) {
        if (EqualsIgnoreCase(valueName, name)) return SettingSource::kMachineThenUser;
    }
    return SettingSource::kMachineOnly;
}

}  // namespace common

#pragma once
// Process-wide values the main window determines while it is constructed and every part of
// the program reads afterwards: the program folder, the profile options, the registry
// settings with their service addresses, the verbose-logging switch, and what the update check
// found.

#include <string>

#include "Glyphard/process/AppSettings.h"
#include "Glyphard/process/ProfileSettings.h"

namespace glyphard {

struct AppState {
    std::wstring appPath;  // the program folder, without a trailing backslash
    ProfileSettings profile;
    AppSettings settings;
    bool verboseLogging = false;
    // Set by the update check when the service offers a new major or minor version; the main
    // window then paints the badge on its about button.
    bool newVersionBadge = false;
    // The VERSION of the manifest the update check fetched at start (empty when none was), for
    // the about dialog.
    std::wstring offeredVersion;
};

// Main thread only, for every write: start-up fills it; afterwards the user's choices change a
// few settings (automatic sign-in, the sort order), and the update check at start adds the badge
// and the offered version. A worker thread reads only what start-up wrote (the folder, the
// profile, the service addresses and caps), never the values that change later.
AppState& TheAppState();

// The first command-line argument switches on verbose logging only when it is exactly "Y".
inline bool IsVerboseLoggingArgument(const std::wstring& argument) { return argument == L"Y"; }

}  // namespace glyphard

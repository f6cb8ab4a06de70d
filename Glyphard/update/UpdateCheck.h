#pragma once
// The start-up check's steps: the installed manifest, the manifest the service offers now, and
// their comparison (common/update/ManifestVersion.h has the rule).

#include <string>

namespace common {
class XmlNode;
}

namespace glyphard {

// Loads "GlyphardUpdater.dat" of the program folder; false when it is missing or unreadable.
bool ReadLocalManifest(common::XmlNode& document);

// The offered manifest is the very release the updater recorded it could not install
// ("update\UpdateFailure.dat"): the start-up check does not ask about it again (the about
// dialog still offers it). A changed manifest is a new offer.
bool FailedToInstallBefore(const common::XmlNode& server);

// The main program's comparison: a newer build is an update; a newer major or minor version
// sets TheAppState().newVersionBadge when `badgeFlag` is set and is no update then.
bool IsNewerVersion(const common::XmlNode& local, const common::XmlNode& server, bool badgeFlag);

}  // namespace glyphard

#pragma once
// Versions of the update manifest: four decimal components separated by ".", compared
// component by component. Components 1 and 2 are the major and minor version, 3 and 4 the build.

#include <array>
#include <cstdint>
#include <string_view>

namespace common::update {

using Version = std::array<std::uint32_t, 4>;

// A version with fewer than four components reads the missing ones as 0; each component reads
// its leading digits (none: 0) and components past the fourth are ignored.
Version ParseVersion(std::wstring_view text);

// < 0, 0 or > 0 as `a` is lower than, equal to or higher than `b`.
int CompareVersions(const Version& a, const Version& b);

// The start-up check's comparison of the installed (local) and offered (server) versions: a
// newer build (components 3 and 4) is an update. A newer major or minor version is not: with
// `badgeOnly` set it only sets `newVersionBadge` and answers false; without it (the companion
// program's check) any higher component is newer. Equal versions are not newer.
bool IsNewerVersion(std::wstring_view local, std::wstring_view server, bool badgeOnly, bool& newVersionBadge);

}  // namespace common::update

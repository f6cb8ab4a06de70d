#pragma once
// A release checked as a whole before anything is requested: every listed name is one the
// updater may fetch and install, and every FILESIZE is known and within the cap, so each
// download can be held to its listed size. The first entry that fails stops the plan: nothing
// of such a release is fetched.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/update/InstallFailure.h"
#include "common/update/ReleaseFile.h"
#include "common/update/UpdateManifest.h"

namespace common::update {

struct PlannedFile {
    ReleaseFile release;
    std::uint64_t size = 0;  // FILESIZE: the download must be exactly this long
};

struct ReleasePlan {
    std::vector<PlannedFile> files;  // the entries in download order (up to the failure, if any)
    std::uint64_t totalSize = 0;     // the sum of their sizes (kept at 2^64 - 1 at most)
    std::optional<InstallFailure> failure;
};

ReleasePlan PlanRelease(const UpdateManifest& manifest, std::uint64_t fileCap);

}  // namespace common::update

#include "common/update/ReleasePlan.h"

#include <limits>

namespace common::update {

ReleasePlan PlanRelease(const UpdateManifest& manifest, std::uint64_t fileCap) {
    ReleasePlan plan;
    for (const ManifestFile& entry : manifest.files) {
        PlannedFile file{PlanReleaseFile(entry.fileName), 0};
        if (!file.release.refusal.empty()) {
            plan.failure = InstallFailure{entry.fileName, reason::NameRefused()};
            return plan;
        }
        const std::optional<std::uint64_t> size = ParseFileSize(entry.fileSize);
        if (!size) {
            plan.failure = InstallFailure{entry.fileName, reason::NoSize()};
            return plan;
        }
        if (*size > fileCap) {
            plan.failure = InstallFailure{entry.fileName, reason::LargerThanLimit(fileCap)};
            return plan;
        }
        file.size = *size;
        const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - plan.totalSize;
        plan.totalSize += *size < room ? *size : room;
        plan.files.push_back(std::move(file));
    }
    return plan;
}

}  // namespace common::update

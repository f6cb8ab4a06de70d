#include "Glyphard/dialogs/AboutVersionText.h"

#include "common/update/ManifestVersion.h"

namespace glyphard {

AboutVersion AboutVersionText(const std::wstring& installed, const std::wstring& offered, bool newVersionBadge,
                              bool serviceUnreachable) {
    if (newVersionBadge) return {installed + L" -> " + offered, true};
    if (serviceUnreachable) return {installed + L" (오프라인)", false};
    if (installed == offered || offered.empty()) return {installed, false};
    const bool newer =
        common::update::CompareVersions(common::update::ParseVersion(offered), common::update::ParseVersion(installed)) > 0;
    return {installed, newer};
}

}  // namespace glyphard

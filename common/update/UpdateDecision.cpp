#include "common/update/UpdateDecision.h"

#include "common/update/ManifestVersion.h"
#include "common/update/UpdateManifest.h"
#include "common/xml/XmlNode.h"

namespace common::update {
namespace {

std::wstring VersionOf(const XmlNode* manifest) { return XmlGetChildValue(manifest, L"VERSION"); }

}  // namespace

UpdaterStart DecideUpdaterStart(const XmlNode* installed, const XmlNode* offered) {
    if (offered == nullptr) return UpdaterStart::kClose;
    if (installed == nullptr) return UpdaterStart::kUpdate;
    if (ManifestText(*installed) == ManifestText(*offered)) return UpdaterStart::kClose;
    if (CompareVersions(ParseVersion(VersionOf(offered)), ParseVersion(VersionOf(installed))) < 0) {
        return UpdaterStart::kClose;
    }
    return UpdaterStart::kUpdate;
}

}  // namespace common::update

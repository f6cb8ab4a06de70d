/*
 * Supplies the decisions behind the update question: what is installed, whether the offered
 * manifest is newer, and whether that release has already failed here. The files are read from the
 * program folder in the shared AppState, which also receives the new-version badge.
 */
#include "Glyphard/update/UpdateCheck.h"

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/AppState.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/log/Log.h"
#include "common/update/ManifestVersion.h"
#include "common/update/UpdaterRecords.h"
#include "common/xml/XmlNode.h"

using common::FileExists;
using common::JoinPath;
using common::WriteLog;
using common::XML_Load;
using common::XmlGetChildValue;
using common::XmlNode;
using common::kInstalledManifestName;
using common::kUpdateFailureName;

namespace glyphard {

bool ReadLocalManifest(XmlNode& document) {
    const std::wstring path = JoinPath(TheAppState().appPath, kInstalledManifestName);
    return FileExists(path) && XML_Load(path, document);
}

bool FailedToInstallBefore(const XmlNode& server) {
    XmlNode record;
    // No readable failure record means nothing is known against the release, so it may be offered.
    if (!XML_Load(JoinPath(TheAppState().appPath, kUpdateFailureName), record)) return false;
    const common::update::FailedRelease failed = common::update::ReadFailedRelease(record);
    // A record of another release does not count, so one failure does not block later offers.
    if (!common::update::IsSameRelease(failed, server)) return false;
    WriteLog(L"[CGlyphardDlg::Glyphard_Update] %ls could not be installed before (%ls : %ls); not asked again\n",
             failed.version.c_str(), failed.failure.fileName.c_str(), failed.failure.reason.c_str());
    return true;
}

bool IsNewerVersion(const XmlNode& local, const XmlNode& server, bool badgeFlag) {
    bool badge = false;
    const bool newer = common::update::IsNewerVersion(XmlGetChildValue(&local, L"VERSION"),
                                              XmlGetChildValue(&server, L"VERSION"), badgeFlag, badge);
    // The badge is only raised here, never cleared, so a later comparison without one leaves it
    // showing.
    if (badge) TheAppState().newVersionBadge = true;
    return newer;
}

}  // namespace glyphard

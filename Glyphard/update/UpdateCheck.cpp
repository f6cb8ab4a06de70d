#include "UpdateCheck.h"

#include "AppFileNames.h"
#include "AppState.h"
#include "codec/StoredDocument.h"
#include "io/FileSystem.h"
#include "log/Log.h"
#include "online/HttpRequest.h"
#include "update/ManifestVersion.h"
#include "update/UpdaterRecords.h"
#include "xml/XmlNode.h"

using glyphard::online::HttpRequest;

using common::FileExists;
using common::JoinPath;
using common::LoadEncodedText;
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

bool FetchServerManifest(const std::wstring& address, XmlNode& document) {
    std::wstring answer;
    return HttpRequest(address, answer) && LoadEncodedText(answer, document);
}

bool FailedToInstallBefore(const XmlNode& server) {
    XmlNode record;
    if (!XML_Load(JoinPath(TheAppState().appPath, kUpdateFailureName), record)) return false;
    const common::update::FailedRelease failed = common::update::ReadFailedRelease(record);
    if (!common::update::IsSameRelease(failed, server)) return false;
    WriteLog(L"[CGlyphardDlg::Glyphard_Update] %ls could not be installed before (%ls : %ls); not asked again\n",
             failed.version.c_str(), failed.failure.fileName.c_str(), failed.failure.reason.c_str());
    return true;
}

bool IsNewerVersion(const XmlNode& local, const XmlNode& server, bool badgeFlag) {
    bool badge = false;
    const bool newer = common::update::IsNewerVersion(XmlGetChildValue(&local, L"VERSION"),
                                              XmlGetChildValue(&server, L"VERSION"), badgeFlag, badge);
    if (badge) TheAppState().newVersionBadge = true;
    return newer;
}

}  // namespace glyphard

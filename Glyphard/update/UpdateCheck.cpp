/*
 * Supplies the two manifests of an update check and compares their VERSION values. Both loaders
 * fill a caller's document and report success as a bool, so the caller must look at the result
 * before it compares.
 */
#include "UpdateCheck.h"

#include "AppFileNames.h"
#include "AppState.h"
#include "codec/StoredDocument.h"
#include "io/FileSystem.h"
#include "online/HttpRequest.h"
#include "update/ManifestVersion.h"
#include "xml/XmlNode.h"

using glyphard::online::HttpRequest;

using common::FileExists;
using common::JoinPath;
using common::LoadEncodedText;
using common::XML_Load;
using common::XmlGetChildValue;
using common::XmlNode;
using common::kInstalledManifestName;

namespace glyphard {

bool ReadLocalManifest(XmlNode& document) {
    const std::wstring path = JoinPath(TheAppState().appPath, kInstalledManifestName);
    return FileExists(path) && XML_Load(path, document);
}

bool FetchServerManifest(const std::wstring& address, XmlNode& document) {
    std::wstring answer;
    // The answer is parsed only after the request succeeded.
    return HttpRequest(address, answer) && LoadEncodedText(answer, document);
}

bool IsNewerVersion(const XmlNode& local, const XmlNode& server, bool badgeFlag) {
    bool badge = false;
    const bool newer = common::update::IsNewerVersion(XmlGetChildValue(&local, L"VERSION"),
                                              XmlGetChildValue(&server, L"VERSION"), badgeFlag, badge);
    // The shared flag is only ever raised here: a later comparison without a badge leaves an
    // earlier one standing.
    if (badge) TheAppState().newVersionBadge = true;
    return newer;
}

}  // namespace glyphard

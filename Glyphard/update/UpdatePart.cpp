#include "UpdatePart.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "AppFileNames.h"
#include "AppState.h"
#include "CommandLine.h"
#include "PendingUpdaterCopy.h"
#include "UpdateCheck.h"
#include "companion/SiteLinks.h"
#include "io/FileSystem.h"
#include "log/Log.h"
#include "online/ConnectionState.h"
#include "online/OpenWebAddress.h"
#include "xml/XmlNode.h"

using glyphard::online::GetConnectionState;
using glyphard::online::OpenWebAddress;
using glyphard::online::kConnectionOnline;

using common::FileExists;
using common::JoinPath;
using common::WriteLog;
using common::XmlGetChildValue;
using common::XmlNode;
using common::kNoUpdateArgument;
using common::kUpdaterProgramName;

namespace glyphard {
namespace {

constexpr wchar_t kUpdateQuestion[] = L"업데이트 버전이 있습니다.\n업데이트를 진행하시겠습니까?";
constexpr wchar_t kUpdateCaption[] = L"Glyphard";

}  // namespace

bool UpdatePart::Glyphard_Update() {
    if (GetConnectionState() != kConnectionOnline) return false;
    AppState& state = TheAppState();
    if (GetCommandLineArgument(1) != kNoUpdateArgument && UpdateCheckEnabled(state.settings)) {
        XmlNode local;
        XmlNode server;
        const bool localRead = ReadLocalManifest(local);
        const bool serverRead = FetchServerManifest(state.settings.updateURL, server);
        WriteLog(L"[CGlyphardDlg::Glyphard_Update] local : %d, server : %d\n", localRead ? 1 : 0, serverRead ? 1 : 0);
        // What the about dialog shows as the offered version.
        if (serverRead) state.offeredVersion = XmlGetChildValue(&server, L"VERSION");

        // A missing installed manifest counts as an old installation.
        const bool needed =
            serverRead && (!localRead || IsNewerVersion(local, server, true)) && !FailedToInstallBefore(server);
        const std::wstring updater = JoinPath(state.appPath, kUpdaterProgramName);
        if (needed && FileExists(updater) &&
            ::MessageBoxW(host_.Window(), kUpdateQuestion, kUpdateCaption, MB_YESNO | MB_TOPMOST) == IDYES) {
            ::ShellExecuteW(nullptr, L"open", updater.c_str(), nullptr, state.appPath.c_str(), SW_SHOWNORMAL);
            return true;
        }
    }
    PutPendingUpdaterCopyInPlace(state.appPath);
    return false;
}

bool UpdatePart::OnCommand(UINT id, UINT code) {
    constexpr UINT kCompanionButton = 1100;
    if (id == kCompanionButton) {
        if (code == BN_CLICKED) companion_.OpenCompanion();
        return true;
    }
    const wchar_t* address = SiteLinkAddress(id);
    if (address == nullptr) return false;
    if (code == BN_CLICKED) OpenWebAddress(host_.Window(), address);
    return true;
}

std::unique_ptr<IUpdatePart> CreateUpdatePart(IMainWindowHost& host) { return std::make_unique<UpdatePart>(host); }

}  // namespace glyphard

/*
 * Runs the update check at start and hands over to the updater program. Glyphard_Update compares
 * the installed and offered manifests, asks the user, and returns true only when StartUpdater has
 * launched the updater, which tells the caller to end the program. On the other online paths it
 * puts a waiting updater copy in place and lets the start go on.
 */
#include "Glyphard/update/UpdatePart.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/AppState.h"
#include "Glyphard/process/CommandLine.h"
#include "Glyphard/update/PendingUpdaterCopy.h"
#include "Glyphard/update/UpdateCheck.h"
#include "common/io/FileSystem.h"
#include "common/log/Log.h"
#include "Glyphard/online/ConnectionState.h"
#include "Glyphard/online/ServerManifest.h"
#include "common/xml/XmlNode.h"

using glyphard::online::GetConnectionState;
using glyphard::online::FetchServerManifest;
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
constexpr wchar_t kUpdaterNotStarted[] =
    L"업데이트 프로그램(GlyphardUpdater.exe)을 시작하지 못했습니다.\nGlyphard를 다시 설치하여 주십시오.";

}  // namespace

bool UpdatePart::Glyphard_Update() {
    // Offline, nothing below runs, so a waiting updater copy stays where it is too.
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
        // The order matters: the user is asked only when an update is needed and the updater
        // exists, and the launch is tried only after Yes.
        if (needed && FileExists(updater) &&
            ::MessageBoxW(host_.Window(), kUpdateQuestion, kUpdateCaption, MB_YESNO | MB_TOPMOST) == IDYES &&
            StartUpdater()) {
            return true;
        }
    }
    // Reached after No, after a failed launch, when no update is needed and when the check is
    // switched off. It is skipped once the updater has started, since a running program's file
    // cannot be replaced.
    PutPendingUpdaterCopyInPlace(state.appPath);
    return false;
}

// The program ends only once the updater runs: an updater that is missing or is no program
// would otherwise leave the user with nothing at all.
bool UpdatePart::StartUpdater() {
    const std::wstring folder = TheAppState().appPath;
    const std::wstring updater = JoinPath(folder, kUpdaterProgramName);
    // SEE_MASK_NOASYNC makes the call finish the launch before it returns, which matters because
    // the program may end right after a true result.
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    // The system's own error window would come on top of ours.
    start.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    start.lpVerb = L"open";
    start.lpFile = updater.c_str();
    start.lpDirectory = folder.c_str();
    start.nShow = SW_SHOWNORMAL;
    // The file is tested again because this method is public and can be called without the test in
    // Glyphard_Update.
    if (FileExists(updater) && ::ShellExecuteExW(&start)) return true;
    WriteLog(L"[CGlyphardDlg::StartUpdater] %ls did not start (%lu)", updater.c_str(), ::GetLastError());
    ::MessageBoxW(host_.Window(), kUpdaterNotStarted, kUpdateCaption, MB_OK | MB_ICONWARNING | MB_TOPMOST);
    return false;
}

std::unique_ptr<IUpdatePart> CreateUpdatePart(IMainWindowHost& host) { return std::make_unique<UpdatePart>(host); }

}  // namespace glyphard

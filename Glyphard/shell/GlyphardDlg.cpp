/*
 * Brings the program's shared state up in the main window's constructor and then serves the modal
 * dialog. The program folder comes first because the profile, log and update folder paths are
 * built on it, and the log waits for the profile's switch. The first-start rule runs later, in
 * OnInitDialog, on the settings loaded here.
 */
#include "GlyphardDlg.h"

#include "AppFileNames.h"
#include "AppState.h"
#include "CommandLine.h"
#include "LogFile.h"
#include "ModulePath.h"
#include "ProfileConfig.h"
#include "RegistrySettingsStore.h"
#include "io/FileSystem.h"
#include "resource.h"

namespace glyphard {
namespace {

// Loaded without LR_SHARED, so the caller owns the icon and must destroy it.
HICON LoadProgramIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
    return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_GLYPHARD), IMAGE_ICON,
                                           ::GetSystemMetrics(widthMetric), ::GetSystemMetrics(heightMetric), 0));
}

}  // namespace

CGlyphardDlg::CGlyphardDlg(HINSTANCE instance) {
    AppState& state = TheAppState();
    state.appPath = ProgramFolder();
    state.profile = LoadConfig(JoinPath(state.appPath, kConfigFileName));

    RegistrySettingsStore store;
    state.settings = LoadSettings(store);

    StartLogFile(JoinPath(state.appPath, kLogFileName), state.profile.logEnabled);
    // Index 1, as 0 is the program's own path.
    state.verboseLogging = IsVerboseLoggingArgument(GetCommandLineArgument(1));

    ::SetPriorityClass(::GetCurrentProcess(), HIGH_PRIORITY_CLASS);
    // Kept in members because WM_SETICON hands the window the handle, not a copy of the icon.
    bigIcon_.reset(LoadProgramIcon(instance, SM_CXICON, SM_CYICON));
    smallIcon_.reset(LoadProgramIcon(instance, SM_CXSMICON, SM_CYSMICON));
    ::CreateDirectoryW(JoinPath(state.appPath, kUpdateFolderName).c_str(), nullptr);
}

INT_PTR CGlyphardDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        // Escape and the close box arrive as IDCANCEL.
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            // The command's ID becomes the result of the modal loop.
            EndModal(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

BOOL CGlyphardDlg::OnInitDialog() {
    ::SetWindowTextW(Window(), kMainWindowTitle);
    ::SendMessageW(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    ::SendMessageW(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));

    RegistrySettingsStore store;
    // Changes the shared settings as well as the registry, so later readers of TheAppState see
    // automatic sign-in already off.
    firstRun_ = ApplyFirstStartRule(TheAppState().settings, store);
    return TRUE;
}

}  // namespace glyphard

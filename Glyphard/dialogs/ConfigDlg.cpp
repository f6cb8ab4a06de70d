#include "Glyphard/dialogs/ConfigDlg.h"

#include <string>
#include <utility>

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/AppState.h"
#include "Glyphard/dialogs/DialogTextFont.h"
#include "Glyphard/process/ProfileSettings.h"
#include "SkinLayout.h"
#include "common/io/FileSystem.h"
#include "common/log/Log.h"
#include "Glyphard/res/resource.h"
#include "winkit/Placement.h"

using common::JoinPath;
using common::WriteLog;
using common::kConfigFileName;
using common::kConfigSection;
using common::kDefaultAutoStart;

namespace glyphard {
namespace {

namespace L = skin_layout;

constexpr int kBoxIds[] = {IDC_CONFIG_ALWAYS_ON_TOP, IDC_CONFIG_AUTO_START, IDC_CONFIG_TRAY_START,
                           IDC_CONFIG_FONT_PREVIEW, IDC_CONFIG_ACTIVE_TYPE};
constexpr int kBoxInset = 8;

// The option a box stands for, in the order of kBoxIds.
bool& OptionOf(int id) {
    ProfileSettings& profile = TheAppState().profile;
    switch (id) {
    case IDC_CONFIG_ALWAYS_ON_TOP:
        return profile.alwaysOnTop;
    case IDC_CONFIG_AUTO_START:
        return profile.autoStart;
    case IDC_CONFIG_TRAY_START:
        return profile.trayStart;
    case IDC_CONFIG_FONT_PREVIEW:
        return profile.fontPreview;
    default:
        return profile.activeType;
    }
}

std::wstring ConfigPath() { return JoinPath(TheAppState().appPath, kConfigFileName); }

bool WriteFlag(const std::wstring& path, const wchar_t* key, bool flag) {
    return ::WritePrivateProfileStringW(kConfigSection, key, flag ? L"1" : L"0", path.c_str()) != FALSE;
}

}  // namespace

CConfigDlg::CConfigDlg(std::function<HWND()> owner, std::function<void(bool)> applyAutoStart)
    : CImgDialogBase(IDD_CONFIG, IDP_SETTINGS_BACKGROUND),
      owner_(std::move(owner)),
      applyAutoStart_(std::move(applyAutoStart)) {}

CConfigDlg::~CConfigDlg() = default;

INT_PTR CConfigDlg::DoModal() {
    SetParentWindow(owner_ ? owner_() : nullptr);
    return CImgDialogBase::DoModal();
}

BOOL CConfigDlg::OnInitDialog() {
    HWND dialog = Window();
    ::SetWindowTextW(dialog, L"환경 설정");
    font_ = SetDialogTextFont(dialog);
    title_.Load(IDP_SETTINGS_TITLE);
    title_.Position(16, 10);
    close_.LoadImages(IDP_DIALOG_CLOSE, IDP_DIALOG_CLOSE_HOVER);
    close_.Attach(dialog, IDC_CONFIG_CLOSE);
    close_.SetToolTipText(L"창을 닫습니다.");

    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const int id = kBoxIds[i];
        boxes_[i].SetFont(font_.get());
        boxes_[i].Attach(dialog, id);
        // The hidden box keeps the last row's place; it never shows.
        const L::Box& row = L::kSettingsRows[i < 4 ? i : 3];
        ::SetWindowPos(::GetDlgItem(dialog, id), nullptr, row.x + kBoxInset, row.y, row.width - kBoxInset,
                       row.height, SWP_NOZORDER | SWP_NOACTIVATE);
        ::CheckDlgButton(dialog, id, OptionOf(id) ? BST_CHECKED : BST_UNCHECKED);
    }
    close_.SetPosition(ImageWidth() - 10, 5, false);
    CImgDialogBase::OnInitDialog();

    winkit::CentreOver(dialog, ParentWindow());
    return TRUE;
}

void CConfigDlg::DrawForeground(Gdiplus::Graphics& graphics) { title_.Draw(graphics); }

void CConfigDlg::OnBoxClicked(int id) {
    bool& option = OptionOf(id);
    option = !option;
    ::CheckDlgButton(Window(), id, option ? BST_CHECKED : BST_UNCHECKED);
    SaveConfig();
    RenderLayered();
}

// A profile that cannot be written (a read-only folder) keeps the options for this run.
void CConfigDlg::SaveConfig() {
    const std::wstring path = ConfigPath();
    const bool storedAutoStart =
        ::GetPrivateProfileIntW(kConfigSection, kAutoStartKey, kDefaultAutoStart, path.c_str()) != 0;
    const ProfileSettings& profile = TheAppState().profile;
    const bool written = WriteFlag(path, kAutoStartKey, profile.autoStart) &
                         WriteFlag(path, kAlwaysOnTopKey, profile.alwaysOnTop) &
                         WriteFlag(path, kTrayStartKey, profile.trayStart) &
                         WriteFlag(path, kFontPreviewKey, profile.fontPreview) &
                         WriteFlag(path, kActiveTypeKey, profile.activeType);
    if (!written) WriteLog(L"[CConfigDlg::SaveConfig] %ls cannot be written", path.c_str());
    if (storedAutoStart != profile.autoStart && applyAutoStart_) applyAutoStart_(profile.autoStart);
}

INT_PTR CConfigDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        if (HIWORD(wParam) != BN_CLICKED) break;
        const int id = LOWORD(wParam);
        if (id == IDC_CONFIG_CLOSE || id == IDCANCEL) {
            SaveConfig();
            CloseDialog(IDCANCEL);
            return TRUE;
        }
        if (id >= IDC_CONFIG_ALWAYS_ON_TOP && id <= IDC_CONFIG_ACTIVE_TYPE) {
            OnBoxClicked(id);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CImgDialogBase::HandleMessage(message, wParam, lParam);
}

}  // namespace glyphard

// The main window's buttons and menu commands, and what other programs send it.
#include <windows.h>
#include <shellapi.h>

#include "Glyphard/process/AppState.h"
#include "Glyphard/process/CopyDataText.h"
#include "Glyphard/mainwindow/GlyphardDlg.h"
#include "common/settings/SettingDefaults.h"
#include "common/log/Log.h"
#include "Glyphard/res/resource.h"

using glyphard::library::LibraryAction;
using glyphard::library::LibraryActionQueue;

using common::kDefaultHanvaFontURL;

namespace glyphard {
namespace {

// The tutorial laid exactly over the main window.
class PlacedTutorialDlg final : public CTutorialDlg {
public:
    explicit PlacedTutorialDlg(HWND owner) : CTutorialDlg(owner) {}
    void PlaceAt(POINT topLeft) { topLeft_ = topLeft; }

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CTutorialDlg::OnInitDialog();
        ::SetWindowPos(Window(), nullptr, topLeft_.x, topLeft_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return result;
    }

private:
    POINT topLeft_{};
};

}  // namespace

void CGlyphardDlg::OnCommand(UINT id, UINT code) {
    // Buttons report BN_CLICKED, menus 0: the same code.
    const bool clicked = code == BN_CLICKED;
    if (id >= IDC_TAB_HOME && id <= IDC_TAB_QUESTIONS) {
        if (clicked) pages_->SelectTab(static_cast<int>(id - IDC_TAB_HOME));
        return;
    }
    switch (id) {
    case IDC_HIDE:
    case ID_TRAY_HIDE:
        if (clicked) SetShown(false);
        return;
    case ID_TRAY_SHOW:
        if (clicked) SetShown(true);
        return;
    case IDC_CLOSE:
    case ID_TRAY_EXIT:
        if (clicked) ::SendMessageW(Window(), WM_CLOSE, 0, 0);  // close code 0: the user is asked
        return;
    case IDC_SETTINGS:
        if (clicked) {
            const bool activeType = TheAppState().profile.activeType;
            parts_.dialogs->RunSettings();
            ApplyAlwaysOnTop();
            ::InvalidateRect(::GetDlgItem(Window(), IDC_FONT_LIST), nullptr, TRUE);
            if (TheAppState().profile.activeType != activeType) parts_.browser->OnActiveTypeChanged();
        }
        return;
    case IDC_ABOUT:
        if (clicked && parts_.dialogs->RunAbout() == kAboutStartsUpdater) HandOffToUpdater();
        return;
    case IDC_TUTORIAL:
        if (clicked) RunTutorial(pages_->Current());
        return;
    case IDC_MAKER_SITE:
        if (clicked) OpenMakerSite();
        return;
    case IDC_SIGN_IN:
        if (clicked) parts_.signIn->OnSignInButton();
        return;
    case IDC_REMOVE_PACKAGE:
        if (clicked) parts_.packages->OnRemoveButton();
        return;
    case ID_CHOOSE_PACKAGE_FILE:
        if (clicked) parts_.packages->ChoosePackageFile();
        return;
    default:
        if (!parts_.browser->OnCommand(id, code)) parts_.companion->OnCommand(id, code);
        return;
    }
}

// The updater replaces the program's files and starts it again: the library and the settings
// are saved first, in the library's queue, and the program ends without the close sequence.
// An updater that does not start leaves the program running (the user is told).
void CGlyphardDlg::HandOffToUpdater() {
    RunLibraryAction(LibraryAction::kHandOff, [this](LibraryActionQueue::Run&) {
        if (isClosing_) return;
        SaveSettings();
        SavePendingLibraryChanges();
        if (parts_.update->StartUpdater()) EndMainWindow(0);
    }, ActionStart::kAfterCurrent);
}

void CGlyphardDlg::RunTutorial(int page) {
    auto tutorial = std::make_unique<PlacedTutorialDlg>(Window());
    RECT bounds{};
    ::GetWindowRect(Window(), &bounds);
    tutorial->PlaceAt(POINT{bounds.left, bounds.top});
    tutorial->SetPage(page);
    tutorial_ = std::move(tutorial);
    tutorial_->DoModal();
}

void CGlyphardDlg::OpenMakerSite() {
    ::ShellExecuteW(nullptr, L"open", kDefaultHanvaFontURL, nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CGlyphardDlg::OnCopyData(const COPYDATASTRUCT* data) {
    if (data == nullptr || data->lpData == nullptr || data->cbData == 0) return FALSE;
    const std::wstring path = TextFromCopyData(
        std::string_view(static_cast<const char*>(data->lpData), static_cast<std::size_t>(data->cbData)));
    if (path.empty()) return FALSE;
    parts_.packages->InstallPackageFile(path);
    return FALSE;
}

}  // namespace glyphard

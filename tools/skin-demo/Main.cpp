// The skin demonstration (not shipped): opens the skinned windows of one scene on the display,
// writes READY-FILE once they have faded in, and ends when READY-FILE.done appears (or after a
// minute). scripts/skin-review.sh takes the screenshots in between.
//
// Usage: skin-demo.exe SCENE READY-FILE
//   scenes: main, home, packages, tutorial, dialogs, install

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/skin-demo/DemoDialogs.h"
#include "Glyphard/skin/FontProgressDlg.h"
#include "Glyphard/skin/InterfaceFont.h"
#include "tools/skin-demo/MainWindowMock.h"
#include "Glyphard/skin/ModelessMsg.h"
#include "Glyphard/skin/PopupDlg.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "Glyphard/skin/TransparentWnd.h"
#include "Glyphard/skin/TutorialDlg.h"
#include "Glyphard/res/resource.h"
#include "GlyphardUpdater/res/UpdaterResource.h"
#include "winkit/MessagePump.h"

using namespace glyphard;
namespace L = glyphard::skin_layout;

namespace {

// TutorialScene puts its dialog at this same place, so that it lies exactly on the main window's
// corner.
constexpr int kMainX = 60;
constexpr int kMainY = 50;

// True for a folder as well; any failure to read the attributes counts as "not there".
bool FileExists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Creates the file empty, or empties an existing one. A failure is not reported; the caller
// carries on as if the file were there.
void Touch(const std::wstring& path) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
}

// An invisible window to centre notices and messages over.
HWND Anchor(int x, int y, int width, int height) {
    return ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, x, y, width, height, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

// Keeps the opened windows' objects alive until wWinMain returns. Members are destroyed in reverse
// order, so the dialogs in skinned go before the main windows in mains that they were given as
// owners.
struct Scene {
    std::vector<std::unique_ptr<demo::MainWindowMock>> mains;
    std::vector<std::unique_ptr<CImgDialogBase>> skinned;
    std::vector<std::unique_ptr<demo::BitmapFace>> faces;
    std::unique_ptr<CPopupDlg> popup;

    demo::MainWindowMock& Main(int page) {
        mains.push_back(std::make_unique<demo::MainWindowMock>());
        mains.back()->Open(kMainX, kMainY, page);
        return *mains.back();
    }
    // Creates the dialog without opening it; the caller sets the range and texts and then calls
    // OpenProgress. The reference stays valid when skinned grows, because the vector moves only
    // the pointers.
    CFontProgressDlg& Progress(HWND owner) {
        auto progress = std::make_unique<CFontProgressDlg>(owner);
        progress->CreateHidden();
        CFontProgressDlg& created = *progress;
        skinned.push_back(std::move(progress));
        return created;
    }
    // Looks only at the dialogs in skinned; main windows, bitmap faces, the popup, notices and
    // messages are not waited for. Hidden dialogs are skipped, as they may never reach 255, and a
    // scene without skinned dialogs, such as install, counts as ready at once.
    bool FadedIn() const {
        for (const auto& dialog : skinned) {
            if (::IsWindowVisible(dialog->Window()) && dialog->Alpha() < 255) return false;
        }
        return true;
    }
};

// Pairs each page with a different window on top: page 1 with a titled progress dialog a quarter
// full (50 of 200), page 2 with one about a third full (13 of 40), and any other page with a
// message.
void MainScene(Scene& scene, int page) {
    demo::MainWindowMock& main = scene.Main(page);
    if (page == 1) {
        CFontProgressDlg& progress = scene.Progress(main.Handle());
        progress.SetRange(0, 200);
        progress.SetTitle(L"폰트를 활성화 합니다.");
        progress.SetItem(L"한바라고딕 Bold");
        progress.OpenProgress(main.Handle(), true, true);
        progress.SetPos(50, true);
    } else if (page == 2) {
        CFontProgressDlg& progress = scene.Progress(main.Handle());
        progress.SetRange(0, 40);
        progress.OpenProgress(main.Handle(), false, false);
        progress.SetPos(13, false);
    } else {
        CModelessMsg* message = CModelessMsg::Open(main.Handle(), nullptr);
        // Open can return null, and the scene then simply goes without the message. The Scene does
        // not hold this window.
        if (message != nullptr) message->SetText(L"패키지 삭제를 위해서 먼저 패키지 제품을 선택하세요");
    }
}

void TutorialScene(Scene& scene) {
    demo::MainWindowMock& main = scene.Main(1);
    auto tutorial = std::make_unique<CTutorialDlg>(main.Handle());
    // The page is chosen before Create, so the dialog comes up with it already set.
    tutorial->SetPage(1);
    tutorial->Create();
    ::SetWindowPos(tutorial->Window(), nullptr, kMainX, kMainY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(tutorial->Window(), SW_SHOWNOACTIVATE);
    // Handed over last, because the local pointer is empty after the move.
    scene.skinned.push_back(std::move(tutorial));
}

void DialogsScene(Scene& scene) {
    // The three faces stand side by side at x = 40, 380 and 720, with the popup and the notices
    // below them from y = 330, so one screenshot can take them all in. The negative x values place
    // these buttons from the right edge.
    auto login = std::make_unique<demo::SkinnedFace>(
        9001, IDP_LOGIN_BACKGROUND,
        std::vector<demo::SkinnedFace::ButtonPictures>{
            {1066, IDP_LOGIN_BUTTON, IDP_LOGIN_BUTTON_HOVER, -30, 58},
            {1063, IDP_FIND_PASSWORD, IDP_FIND_PASSWORD_HOVER, -30, 143},
            {1062, IDP_FIND_ID, IDP_FIND_ID_HOVER, -115, 143},
            {1060, IDP_DIALOG_CLOSE, IDP_DIALOG_CLOSE_HOVER, -10, 5}},
        std::vector<demo::SkinnedFace::Picture>{}, 14);
    // The fields and labels are moved only now, since GetDlgItem finds them only once the dialog
    // exists.
    login->OpenAt(40, 40);
    ::SetWindowPos(::GetDlgItem(login->Window(), 1002), nullptr, 58, 60, 120, 18, SWP_NOZORDER);
    ::SetWindowPos(::GetDlgItem(login->Window(), 1003), nullptr, 58, 85, 120, 18, SWP_NOZORDER);
    ::SetWindowPos(::GetDlgItem(login->Window(), 1064), nullptr, 18, 61, 36, 18, SWP_NOZORDER);
    ::SetWindowPos(::GetDlgItem(login->Window(), 1065), nullptr, 18, 87, 36, 18, SWP_NOZORDER);
    ::SetDlgItemTextW(login->Window(), 1002, L"hanvara");
    ::SetDlgItemTextW(login->Window(), 1003, L"secret");
    scene.skinned.push_back(std::move(login));

    auto settings = std::make_unique<demo::SkinnedFace>(
        9002, IDP_SETTINGS_BACKGROUND,
        std::vector<demo::SkinnedFace::ButtonPictures>{{1060, IDP_DIALOG_CLOSE, IDP_DIALOG_CLOSE_HOVER, -10, 5}},
        std::vector<demo::SkinnedFace::Picture>{{IDP_SETTINGS_TITLE, 16, 10}}, 15);
    settings->OpenAt(380, 40);
    // Row i belongs to control 1071 + i, so the ids 1071 to 1074 must stay consecutive. Rows 0 and
    // 2 are checked, 1 and 3 are not, which shows both states.
    for (int i = 0; i < 4; ++i) {
        const L::Box& row = L::kSettingsRows[i];
        ::SetWindowPos(::GetDlgItem(settings->Window(), 1071 + i), nullptr, row.x, row.y + 4, row.width, 20,
                       SWP_NOZORDER);
        ::CheckDlgButton(settings->Window(), 1071 + i, i % 2 == 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    scene.skinned.push_back(std::move(settings));

    auto about = std::make_unique<demo::SkinnedFace>(
        9003, IDP_ABOUT_BACKGROUND,
        std::vector<demo::SkinnedFace::ButtonPictures>{
            {1060, IDP_DIALOG_CLOSE, IDP_DIALOG_CLOSE_HOVER, -10, 5},
            {1070, IDP_ABOUT_UPDATE, IDP_ABOUT_UPDATE_HOVER, L::kAboutUpdate.x, L::kAboutUpdate.y}},
        std::vector<demo::SkinnedFace::Picture>{{IDP_ABOUT_TITLE, 16, 10}}, 13);
    about->OpenAt(720, 40);
    for (int i = 0; i < 5; ++i) {
        const L::Box& row = L::kAboutRows[i];
        // The two arrays are parallel: entry i of each goes into row i. SkinnedFace picks the text
        // colour by id, so 1059 and 1064 are drawn in the secondary colour like the labels, while
        // the values 1052 to 1054 get the main text colour.
        static constexpr int kLabels[] = {1055, 1056, 1057, 1058, 1061};
        static constexpr int kValues[] = {1059, 1052, 1053, 1054, 1064};
        ::SetWindowPos(::GetDlgItem(about->Window(), kLabels[i]), nullptr, row.x + 10, row.y + 4, 70, 18, SWP_NOZORDER);
        ::SetWindowPos(::GetDlgItem(about->Window(), kValues[i]), nullptr, row.x + 96, row.y + 4, 200, 18,
                       SWP_NOZORDER);
    }
    scene.skinned.push_back(std::move(about));

    scene.popup = std::make_unique<CPopupDlg>();
    // Set before the popup is created. Both addresses are on this machine.
    scene.popup->SetAddresses(L"http://127.0.0.1:1/popup/notice.asp", L"http://127.0.0.1:1");
    scene.popup->CreateModeless(::GetModuleHandleW(nullptr), IDD_POPUP, nullptr);
    ::SetWindowPos(scene.popup->Window(), nullptr, 40, 330, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(scene.popup->Window(), SW_SHOWNOACTIVATE);

    // The anchor is never shown; its rectangle only gives the centre, here 600 + 200 = 800 across
    // and 330 + 60 = 390 down. The message below gets an anchor of its own, centred at 800 and
    // 550, so the two do not overlap at their centres.
    HWND noticeAnchor = Anchor(600, 330, 400, 120);
    SetNoticeOwner(noticeAnchor);
    GetNoticeWindow().ShowNotice(L"+ 폰트 활성화", skin::kNoticeSuccess, 0);
    CModelessMsg* message = CModelessMsg::Open(Anchor(600, 470, 400, 160), nullptr);
    if (message != nullptr) message->SetText(L"Glyphard를 다시 실행하여 주십시오");

    // No owner here, unlike in MainScene, as this scene has no main window.
    CFontProgressDlg& progress = scene.Progress(nullptr);
    progress.SetRange(0, 100);
    progress.OpenProgress(nullptr, false, true);
    progress.SetPos(64, false);
}

// Each face lists its background first, because BitmapFace draws the pieces in order and the
// others have to land on top.
void InstallScene(Scene& scene) {
    auto install = std::make_unique<demo::BitmapFace>();
    install->Open(40, 40, {{IDB_INSTALL_BACKGROUND, 0, 0},
                           {IDB_INSTALL_PLACEHOLDER, L::kInstallPicture.x, L::kInstallPicture.y},
                           {IDB_INSTALL_WEB1, L::kInstallWeb1.x, L::kInstallWeb1.y},
                           {IDB_INSTALL_WEB2_PRESSED, L::kInstallWeb2.x, L::kInstallWeb2.y},
                           {IDB_INSTALL_BUTTON, L::kInstallButton.x, L::kInstallButton.y}});
    scene.faces.push_back(std::move(install));
    auto options = std::make_unique<demo::BitmapFace>();
    options->Open(500, 40, {{IDB_OPTIONS_BACKGROUND, 0, 0}});
    scene.faces.push_back(std::move(options));
    auto updater = std::make_unique<demo::BitmapFace>();
    // The close button's x leaves 10 pixels to the right of it: with a window 400 wide and a
    // button 20 wide it would be 370.
    updater->Open(500, 300, {{IDB_UPDATER_BACKGROUND, 0, 0},
                             {IDB_UPDATER_CLOSE, L::kUpdaterSizeWidth - L::kUpdaterCloseWidth - 10, 6},
                             {IDB_UPDATER_CANCEL, L::kUpdaterCancel.x, L::kUpdaterCancel.y}});
    scene.faces.push_back(std::move(updater));
}

}  // namespace

// Returns 2 for missing arguments or an unknown scene, before any ready file is written, and 0
// otherwise, even when a wait ran out.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (args == nullptr || count < 3) return 2;
    // Copied into strings of their own, because the argument block is freed right after.
    const std::wstring scene = args[1];
    const std::wstring ready = args[2];
    ::LocalFree(args);

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    // Has to come before the scenes, whose windows create their fonts by face name.
    skin::LoadInterfaceTypeface();

    Scene shown;
    if (scene == L"main") MainScene(shown, 1);
    else if (scene == L"home") MainScene(shown, 0);
    else if (scene == L"packages") MainScene(shown, 2);
    else if (scene == L"tutorial") TutorialScene(shown);
    else if (scene == L"dialogs") DialogsScene(shown);
    else if (scene == L"install") InstallScene(shown);
    else return 2;

    // The result is not looked at: after ten seconds the ready file is written even if a dialog is
    // still fading.
    winkit::PumpUntil([&] { return shown.FadedIn(); }, 10000);
    // The condition is never true, so this handles messages for the full 400 ms.
    winkit::PumpUntil([] { return false; }, 400);  // let every window paint once more
    Touch(ready);
    // Messages are still handled here, so the windows keep painting while the screenshots are
    // taken. A .done file left from an earlier run would end the program at once, so it must be
    // gone before the start.
    winkit::PumpUntil([&] { return FileExists(ready + L".done"); }, 60000);
    return 0;
}

/*
 * Shows two exclusive ways to register a package's fonts and returns the one chosen. SetUp places
 * the controls, PaintFace writes a note under each choice, and OnOk ends the dialog with the
 * control id of the checked choice, which Run turns into true or false.
 */
#include "Glyphard/packages/CheckOptionDlg.h"

#include "common/settings/AppFileNames.h"
#include "Glyphard/packages/DialogFace.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "Glyphard/res/resource.h"

using common::kAppName;

namespace glyphard {

namespace L = skin_layout;

namespace {

constexpr wchar_t kAllNote[] = L"설치와 함께 패키지의 모든 폰트를 켭니다.";
constexpr wchar_t kUserNote[] = L"설치만 하고, 쓸 폰트는 폰트 탭에서 직접 켭니다.";

// A strip 18 pixels high, 2 below the choice and indented by 18: a choice at (10, 20) sized 100 x
// 16 gives left 28, top 38, right 110, bottom 56.
RECT NoteBox(const skin_layout::Box& choice) {
    return RECT{choice.x + 18, choice.y + choice.height + 2, choice.x + choice.width, choice.y + choice.height + 20};
}

}  // namespace

// The choices sit in the face's light boxes.
CCheckOptionDlg::CCheckOptionDlg()
    : PackageDialog(Face{L"폰트등록 옵션 선택", IDB_OPTIONS_BACKGROUND, SIZE{L::kOptionsSizeWidth, L::kOptionsSizeHeight},
                         skin::kBackground, skin::kText, true}) {}

std::optional<bool> CCheckOptionDlg::Run(HWND owner) {
    const INT_PTR result = RunFor(IDD_CHECK_OPTION, owner);
    // Any result other than the two ids means that no choice was made, which callers must keep
    // apart from false.
    if (result != IDC_OPTION_ALL && result != IDC_OPTION_USER) return std::nullopt;
    return result == IDC_OPTION_ALL;
}

BOOL CCheckOptionDlg::SetUp() {
    // WM_SETFONT does not hand over ownership, so the fonts are members and live as long as the
    // controls use them.
    choiceFont_ = packages::InterfaceGdiFont(13, true);
    noteFont_ = packages::InterfaceGdiFont(12);

    for (auto [id, box] : {std::pair{IDC_OPTION_ALL, L::kOptionsAll}, std::pair{IDC_OPTION_USER, L::kOptionsUser}}) {
        HWND choice = ::GetDlgItem(Window(), id);
        ::SetWindowPos(choice, nullptr, box.x, box.y, box.width, box.height, SWP_NOZORDER);
        ::SendMessageW(choice, WM_SETFONT, reinterpret_cast<WPARAM>(choiceFont_.get()), FALSE);
    }
    ok_.LoadImages(IDP_OPTIONS_OK, IDP_OPTIONS_OK_HOVER);
    ok_.Attach(Window(), IDOK);
    ok_.SetPosition(L::kOptionsOk.x, L::kOptionsOk.y);
    // Neither choice is made for the user: the focus rests on the button.
    ::SetFocus(ok_.Window());
    return FALSE;
}

void CCheckOptionDlg::PaintFace(HDC dc) {
    // The base face goes first; painted later it would cover the notes.
    PackageDialog::PaintFace(dc);
    packages::DrawLabel(dc, kAllNote, NoteBox(L::kOptionsAll), noteFont_.get(), skin::kTextSecondary);
    packages::DrawLabel(dc, kUserNote, NoteBox(L::kOptionsUser), noteFont_.get(), skin::kTextSecondary);
}

void CCheckOptionDlg::OnOk() {
    if (::IsDlgButtonChecked(Window(), IDC_OPTION_ALL) == BST_CHECKED) {
        EndModal(IDC_OPTION_ALL);
    } else if (::IsDlgButtonChecked(Window(), IDC_OPTION_USER) == BST_CHECKED) {
        EndModal(IDC_OPTION_USER);
    } else {
        ::MessageBoxW(Window(), L"옵션을 선택해주세요", kAppName, MB_OK | MB_ICONINFORMATION);
    }
}

INT_PTR CCheckOptionDlg::HandleOther(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COMMAND) return PackageDialog::HandleOther(message, wParam, lParam);
    if (LOWORD(wParam) == IDOK) OnOk();
    // IDCANCEL is reported as handled without closing anything, which is how Escape gets
    // swallowed.
    return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
}

}  // namespace glyphard

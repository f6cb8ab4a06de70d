#include "CheckOptionDlg.h"

#include "AppFileNames.h"
#include "DialogFace.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "resource.h"

namespace glyphard {

namespace L = skin_layout;

namespace {

constexpr wchar_t kAllNote[] = L"설치와 함께 패키지의 모든 폰트를 켭니다.";
constexpr wchar_t kUserNote[] = L"설치만 하고, 쓸 폰트는 폰트 탭에서 직접 켭니다.";

RECT NoteBox(const skin_layout::Box& choice) {
    return RECT{choice.x + 18, choice.y + choice.height + 2, choice.x + choice.width, choice.y + choice.height + 20};
}

}  // namespace

std::optional<bool> CCheckOptionDlg::Run(HWND owner) {
    const INT_PTR result = RunModal(::GetModuleHandleW(nullptr), IDD_CHECK_OPTION, owner);
    if (result != IDC_OPTION_ALL && result != IDC_OPTION_USER) return std::nullopt;
    return result == IDC_OPTION_ALL;
}

BOOL CCheckOptionDlg::OnInitDialog() {
    keys_.Arm(Window());
    ::SetWindowTextW(Window(), L"폰트등록 옵션 선택");
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    face_.reset(static_cast<HBITMAP>(::LoadImageW(instance, MAKEINTRESOURCEW(IDB_OPTIONS_BACKGROUND), IMAGE_BITMAP, 0,
                                                  0, LR_CREATEDIBSECTION)));
    boxBrush_.reset(::CreateSolidBrush(skin::kBackground));
    choiceFont_ = packages::InterfaceGdiFont(13, true);
    noteFont_ = packages::InterfaceGdiFont(12);
    ::SetWindowPos(Window(), nullptr, 0, 0, L::kOptionsSizeWidth, L::kOptionsSizeHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    packages::CentreOver(Window(), ::GetWindow(Window(), GW_OWNER));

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
    packages::DrawBitmap(dc, face_.get(), 0, 0);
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

INT_PTR CCheckOptionDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_ERASEBKGND:
        PaintFace(reinterpret_cast<HDC>(wParam));
        return DialogResult(Window(), message, TRUE);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // The choices sit in the face's light boxes.
        ::SetBkColor(reinterpret_cast<HDC>(wParam), skin::kBackground);
        ::SetTextColor(reinterpret_cast<HDC>(wParam), skin::kText);
        return reinterpret_cast<INT_PTR>(boxBrush_.get());
    case WM_LBUTTONDOWN:
        packages::DragWindow(Window());
        return TRUE;
    case WM_CLOSE:
        return TRUE;  // only the button ends the dialog
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) OnOk();
        return LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL;
    case WM_DESTROY:
        keys_.Disarm();
        return FALSE;
    default:
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace glyphard

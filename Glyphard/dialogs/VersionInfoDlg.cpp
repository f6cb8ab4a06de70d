#include "Glyphard/dialogs/VersionInfoDlg.h"

#include <utility>

#include "Glyphard/dialogs/AboutVersionText.h"
#include "Glyphard/process/AppState.h"
#include "Glyphard/dialogs/DialogTextFont.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "Glyphard/online/ConnectionState.h"
#include "Glyphard/res/resource.h"
#include "Glyphard/parts/IShellDialogsPart.h"
#include "common/version/ProgramVersion.h"
#include "winkit/Placement.h"

using glyphard::online::ServerUnreachable;

using common::GetProductVersion;
using common::VersionString;

namespace glyphard {
namespace {

namespace L = skin_layout;

constexpr int kLabelIds[] = {IDC_ABOUT_COMPANY_LABEL, IDC_ABOUT_PRODUCT_LABEL, IDC_ABOUT_VERSION_LABEL,
                             IDC_ABOUT_COPYRIGHT_LABEL, IDC_ABOUT_SERVER_LABEL};
constexpr int kValueIds[] = {IDC_ABOUT_COMPANY, IDC_ABOUT_PRODUCT, IDC_ABOUT_VERSION, IDC_ABOUT_COPYRIGHT,
                             IDC_ABOUT_SERVER_VERSION};
constexpr int kLabelInset = 10;
constexpr int kValueInset = 96;
constexpr int kUpdateNoteWidth = 56;
constexpr wchar_t kNotSavedText[] =
    L"라이브러리를 저장할 수 없어 업데이트를 시작하지 않았습니다.\n잠시 후 다시 시도하여 주십시오.";

void Place(HWND dialog, int id, int x, int y, int width, int height) {
    ::SetWindowPos(::GetDlgItem(dialog, id), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CVersionInfoDlg::CVersionInfoDlg(std::function<HWND()> owner, std::function<bool()> saveEverything)
    : CImgDialogBase(IDD_VERSION_INFO, IDP_ABOUT_BACKGROUND),
      owner_(std::move(owner)),
      saveEverything_(std::move(saveEverything)) {}

CVersionInfoDlg::~CVersionInfoDlg() = default;

INT_PTR CVersionInfoDlg::DoModal() {
    SetParentWindow(owner_ ? owner_() : nullptr);
    return CImgDialogBase::DoModal();
}

BOOL CVersionInfoDlg::OnInitDialog() {
    HWND dialog = Window();
    ::SetWindowTextW(dialog, L"Glyphard 정보");  // no caption bar: the title picture shows it
    font_ = SetDialogTextFont(dialog);
    title_.Load(IDP_ABOUT_TITLE);
    title_.Position(16, 10);
    close_.LoadImages(IDP_DIALOG_CLOSE, IDP_DIALOG_CLOSE_HOVER);
    close_.Attach(dialog, IDC_ABOUT_CLOSE);
    update_.LoadImages(IDP_ABOUT_UPDATE, IDP_ABOUT_UPDATE_HOVER);
    update_.Attach(dialog, IDC_ABOUT_UPDATE);
    LayOut();
    close_.SetToolTipText(L"창을 닫습니다.");
    update_.SetToolTipText(L"최신버전으로 업데이트 합니다.");
    ShowTexts();
    CImgDialogBase::OnInitDialog();

    winkit::CentreOver(dialog, ParentWindow());
    return TRUE;
}

void CVersionInfoDlg::LayOut() {
    HWND dialog = Window();
    for (int i = 0; i < 5; ++i) {
        const L::Box& row = L::kAboutRows[i];
        Place(dialog, kLabelIds[i], row.x + kLabelInset, row.y + 3, kValueInset - kLabelInset - 8, row.height - 4);
        Place(dialog, kValueIds[i], row.x + kValueInset, row.y + 3, row.width - kValueInset, row.height - 4);
    }
    // The note stands at the end of the version row, in the warning colour.
    const L::Box& versionRow = L::kAboutRows[2];
    Place(dialog, IDC_ABOUT_UPDATE_NOTE, versionRow.x + versionRow.width - kUpdateNoteWidth, versionRow.y + 3,
          kUpdateNoteWidth, versionRow.height - 4);
    close_.SetPosition(ImageWidth() - 10, 5, false);
    update_.SetPosition(L::kAboutUpdate.x, L::kAboutUpdate.y);
}

void CVersionInfoDlg::ShowTexts() {
    HWND dialog = Window();
    const AppState& state = TheAppState();
    const std::wstring installed = GetProductVersion();
    const AboutVersion version =
        AboutVersionText(installed, state.offeredVersion, state.newVersionBadge, ServerUnreachable.load());
    ::SetDlgItemTextW(dialog, IDC_ABOUT_COMPANY, VersionString(L"CompanyName").c_str());
    ::SetDlgItemTextW(dialog, IDC_ABOUT_PRODUCT, VersionString(L"ProductName").c_str());
    ::SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, version.text.c_str());
    ::SetDlgItemTextW(dialog, IDC_ABOUT_COPYRIGHT, VersionString(L"LegalCopyright").c_str());
    ::SetDlgItemTextW(dialog, IDC_ABOUT_SERVER_VERSION, state.offeredVersion.c_str());
    const int shown = version.offerUpdate ? SW_SHOWNA : SW_HIDE;
    ::ShowWindow(::GetDlgItem(dialog, IDC_ABOUT_UPDATE), shown);
    ::ShowWindow(::GetDlgItem(dialog, IDC_ABOUT_UPDATE_NOTE), shown);
}

void CVersionInfoDlg::DrawForeground(Gdiplus::Graphics& graphics) { title_.Draw(graphics); }

// The updater replaces the program, which then ends without its close sequence: whatever the
// library and the settings hold now is written first. If the library cannot be written now
// (a font loading pass holds it), the update waits for another press.
void CVersionInfoDlg::OnUpdateButton() {
    if (!saveEverything_ || !saveEverything_()) {
        ::MessageBoxW(Window(), kNotSavedText, L"Glyphard", MB_OK | MB_ICONWARNING | MB_TOPMOST);
        return;
    }
    CloseDialog(kAboutStartsUpdater);
}

INT_PTR CVersionInfoDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) break;
        switch (LOWORD(wParam)) {
        case IDC_ABOUT_CLOSE:
            CloseDialog(IDOK);
            return TRUE;
        case IDC_ABOUT_UPDATE:
            OnUpdateButton();
            return TRUE;
        default:
            break;
        }
        break;
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetBkMode(dc, TRANSPARENT);
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        ::SetTextColor(dc, id == IDC_ABOUT_UPDATE_NOTE ? skin::kWarning : skin::kText);
        return reinterpret_cast<INT_PTR>(::GetStockObject(NULL_BRUSH));
    }
    default:
        break;
    }
    return CImgDialogBase::HandleMessage(message, wParam, lParam);
}

}  // namespace glyphard

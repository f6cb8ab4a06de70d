#include "Glyphard/packages/LicenseDlg.h"

#include "Glyphard/packages/DialogFace.h"
#include "Glyphard/packages/LicenceText.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "Glyphard/res/resource.h"

namespace glyphard {

namespace L = skin_layout;

CLicenseDlg::CLicenseDlg(const std::wstring& licencePath)
    : PackageDialog(Face{L"라이선스 동의", IDB_LICENSE_BACKGROUND, SIZE{L::kLicenseSizeWidth, L::kLicenseSizeHeight},
                         skin::kSurface, skin::kText, true}),
      text_(ReadLicenceText(licencePath)) {}

bool CLicenseDlg::Run(HWND owner) { return RunFor(IDD_LICENSE, owner) == IDOK; }

BOOL CLicenseDlg::SetUp() {
    textFont_ = packages::InterfaceGdiFont(13);

    HWND text = ::GetDlgItem(Window(), IDC_LICENSE_TEXT);
    // The control is inset in its box by 6 on the left, 4 at the top and 2 on the other sides: a
    // box 400 wide leaves 392.
    const auto box = L::kLicenseText;
    ::SetWindowPos(text, nullptr, box.x + 6, box.y + 4, box.width - 8, box.height - 6, SWP_NOZORDER);
    ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(textFont_.get()), FALSE);
    ::SendMessageW(text, EM_SETLIMITTEXT, 0, 0);
    ::SetWindowTextW(text, text_.c_str());

    agree_.LoadImages(IDP_LICENSE_AGREE, IDP_LICENSE_AGREE_HOVER);
    agree_.Attach(Window(), IDOK);
    agree_.SetPosition(L::kLicenseAgree.x, L::kLicenseAgree.y);
    decline_.LoadImages(IDP_LICENSE_DECLINE, IDP_LICENSE_DECLINE_HOVER);
    decline_.Attach(Window(), IDCANCEL);
    decline_.SetPosition(L::kLicenseDecline.x, L::kLicenseDecline.y);

    // The text takes the focus, so the keyboard scrolls it; no button is pressed by a key.
    ::SetFocus(text);
    ::SendMessageW(text, EM_SETSEL, 0, 0);
    // FALSE keeps the focus on the text, where the dialog manager would otherwise choose a
    // control.
    return FALSE;
}

// Only the buttons end the dialog.
INT_PTR CLicenseDlg::HandleOther(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndModal(LOWORD(wParam));
        return TRUE;
    }
    return PackageDialog::HandleOther(message, wParam, lParam);
}

}  // namespace glyphard

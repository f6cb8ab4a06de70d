#include "LicenseDlg.h"

#include "DialogFace.h"
#include "LicenceText.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "resource.h"

namespace glyphard {

namespace L = skin_layout;

CLicenseDlg::CLicenseDlg(const std::wstring& licencePath) : text_(ReadLicenceText(licencePath)) {}

bool CLicenseDlg::Run(HWND owner) { return RunModal(::GetModuleHandleW(nullptr), IDD_LICENSE, owner) == IDOK; }

BOOL CLicenseDlg::OnInitDialog() {
    keys_.Arm(Window());
    ::SetWindowTextW(Window(), L"라이선스 동의");
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    face_.reset(static_cast<HBITMAP>(::LoadImageW(instance, MAKEINTRESOURCEW(IDB_LICENSE_BACKGROUND), IMAGE_BITMAP, 0,
                                                  0, LR_CREATEDIBSECTION)));
    surface_.reset(::CreateSolidBrush(skin::kSurface));
    textFont_ = packages::InterfaceGdiFont(13);
    ::SetWindowPos(Window(), nullptr, 0, 0, L::kLicenseSizeWidth, L::kLicenseSizeHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    packages::CentreOver(Window(), ::GetWindow(Window(), GW_OWNER));

    HWND text = ::GetDlgItem(Window(), IDC_LICENSE_TEXT);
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
    return FALSE;
}

INT_PTR CLicenseDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_ERASEBKGND:
        packages::DrawBitmap(reinterpret_cast<HDC>(wParam), face_.get(), 0, 0);
        return DialogResult(Window(), message, TRUE);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        ::SetBkColor(reinterpret_cast<HDC>(wParam), skin::kSurface);
        ::SetTextColor(reinterpret_cast<HDC>(wParam), skin::kText);
        return reinterpret_cast<INT_PTR>(surface_.get());
    case WM_LBUTTONDOWN:
        packages::DragWindow(Window());
        return TRUE;
    case WM_CLOSE:
        return TRUE;  // only the buttons end the dialog
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndModal(LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        keys_.Disarm();
        return FALSE;
    default:
        return Dialog::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace glyphard

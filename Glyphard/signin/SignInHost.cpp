#include "Glyphard/signin/SignInHost.h"

#include "Glyphard/process/AppState.h"
#include "Glyphard/skin/PopupDlg.h"
#include "Glyphard/online/OpenWebAddress.h"
#include "Glyphard/parts/IMainWindowHost.h"

using glyphard::online::OpenWebAddress;

int ISignInHost::ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
    return ::MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

INT_PTR ISignInHost::ShowServiceNotice(const std::wstring& userId) {
    const glyphard::AppSettings& settings = glyphard::TheAppState().settings;
    glyphard::CPopupDlg notice;
    notice.SetUserId(userId);
    notice.SetAddresses(settings.popupURL, settings.glyphardURL);
    return notice.DoModal(MainWindow());
}

void ISignInHost::OpenInBrowser(const std::wstring& url) { OpenWebAddress(nullptr, url); }

void ISignInHost::CloseProgram() {
    ::PostMessageW(MainWindow(), WM_CLOSE, glyphard::kCloseWithoutQuestion, 0);
}

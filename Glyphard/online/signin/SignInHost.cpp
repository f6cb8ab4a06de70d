/*
 * Carries out what the sign-in asks of its host: messages, the service notice, the browser and
 * closing the program.
 */
#include "SignInHost.h"

#include "AppState.h"
#include "PopupDlg.h"
#include "online/OpenWebAddress.h"
#include "shell/parts/MainWindowHost.h"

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

// The null owner is harmless: OpenWebAddress does not use that parameter.
void ISignInHost::OpenInBrowser(const std::wstring& url) { OpenWebAddress(nullptr, url); }

// Posted, not sent, so the caller returns before the main window handles the close.
void ISignInHost::CloseProgram() {
    ::PostMessageW(MainWindow(), WM_CLOSE, glyphard::kCloseWithoutQuestion, 0);
}

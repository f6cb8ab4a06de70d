#pragma once
// The sign-in dialog: ID and password, automatic sign-in check image, sign-in and find buttons.
// Signs in online when the machine has a connection, otherwise (and when the service cannot be
// reached) offline against the values saved at the last online sign-in.

#include <windows.h>

#include <memory>
#include <string>

#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/skin/ImgDialogBase.h"
#include "Glyphard/library/LoginInfo.h"
#include "winkit/Gdi.h"

class ISignInHost;

namespace glyphard {

// What a sign-in in the dialog gave; the sign-in part applies it to the library.
struct SignInResult {
    bool signedIn = false;
    std::wstring userId;
    library::LoginInfo info;                   // the typed password among it
    bool registerInFontsKey = false;  // the service said FontsfolderYN "Y"
};

class CLoginDlg final : public CImgDialogBase {
public:
    explicit CLoginDlg(ISignInHost& host);
    ~CLoginDlg() override;

    // Runs the dialog over the main window. An automatic sign-in that succeeds ends it before it
    // is shown. Afterwards Result() tells whether a user signed in (online or offline). The
    // dialog changes nothing in the library: it only reads the account's saved values.
    INT_PTR DoModal();

    const SignInResult& Result() const noexcept { return result_; }
    bool SignedIn() const noexcept { return result_.signedIn; }
    const std::wstring& TypedId() const noexcept { return typedId_; }
    // Set by the close button and by a sign-out: no automatic sign-in at the next opening.
    bool ClosedByUser() const noexcept { return closedByUser_ != 0; }
    void SetClosedByUser(bool closed) noexcept { closedByUser_ = closed ? 1 : 0; }
    bool AutoLogin() const noexcept { return autoLogin_ != 0; }
    const library::LoginInfo& Info() const noexcept { return info_; }

    // The sign-in button's action on the typed values: checks them, signs in (online or offline)
    // and closes the dialog on success. False keeps the dialog open with the reason shown.
    bool OnLogin();
    bool Login();
    bool LoginOffline();

    // The rectangle of the automatic sign-in check image, in client pixels.
    RECT CheckRect() const noexcept { return checkRect_; }

protected:
    BOOL OnInitDialog() override;
    void DrawForeground(Gdiplus::Graphics& graphics) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void LayOut();
    void OnSignInButton();
    void OnCloseButton();
    void ToggleAutoLogin();
    void ShowMessageLine(const std::wstring& text);
    void HideMessageLine();
    void Focus(int controlId);
    void RequestClose(INT_PTR result);
    std::wstring ControlText(int controlId) const;

    ISignInHost& host_;
    std::wstring typedId_;
    std::wstring typedPassword_;
    std::wstring passwordDigest_;
    library::LoginInfo info_;
    SignInResult result_;
    int closedByUser_ = 0;
    int autoLogin_ = 0;

    CGdipButton signIn_;
    CGdipButton close_;
    CGdipButton findId_;
    CGdipButton findPassword_;
    std::unique_ptr<Gdiplus::Bitmap> checked_;
    std::unique_ptr<Gdiplus::Bitmap> unchecked_;
    RECT checkRect_{};
    winkit::FontHandle font_;
    bool initialising_ = false;
    bool closeRequested_ = false;
    INT_PTR closeResult_ = IDCANCEL;
};

}  // namespace glyphard

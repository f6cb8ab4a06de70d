#include "Glyphard/signin/LoginDlg.h"

#include <windowsx.h>

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/AppState.h"
#include "Glyphard/skin/InterfaceFont.h"
#include "Glyphard/signin/PasswordDigest.h"
#include "Glyphard/signin/SessionRequests.h"
#include "Glyphard/signin/SignInHost.h"
#include "Glyphard/signin/SignInRules.h"
#include "SkinLayout.h"
#include "SkinPalette.h"
#include "Glyphard/library/CPackage.h"
#include "common/log/Log.h"
#include "Glyphard/online/ConnectionState.h"
#include "Glyphard/online/OsInfo.h"
#include "Glyphard/res/resource.h"
#include "winkit/Placement.h"

using glyphard::library::CPiece;
using glyphard::library::LoginInfo;

using glyphard::online::ClientIdentification;
using glyphard::online::GetConnectionState;
using glyphard::online::GetOSInfo;
using glyphard::online::ServerUnreachable;
using glyphard::online::kConnectionOnline;

using common::WriteLog;
using common::kAppName;

namespace glyphard {
namespace {

// Places in pixels, for the picture the dialog takes its size from.
constexpr RECT kIdEdit{58, 58, 58 + 120, 58 + 18};
constexpr RECT kPasswordEdit{58, 85, 58 + 120, 85 + 18};
constexpr RECT kIdLabel{15, 61, 15 + 36, 61 + 18};
constexpr RECT kPasswordLabel{15, 88, 15 + 36, 88 + 18};
// Between the title and the fields, wide enough for the longest message.
constexpr RECT kMessageLine{58, 35, 58 + 226, 35 + 18};
constexpr POINT kCheckImage{skin_layout::kAutoLogin.x, skin_layout::kAutoLogin.y};
constexpr int kEditMargin = 3;
constexpr int kFontPixels = 14;
constexpr UINT kNoticeFlags = MB_OK | MB_ICONINFORMATION | MB_TOPMOST;

void Place(HWND dialog, int id, const RECT& r) {
    ::SetWindowPos(::GetDlgItem(dialog, id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

std::unique_ptr<Gdiplus::Bitmap> LoadBitmapResource(UINT id) {
    return std::unique_ptr<Gdiplus::Bitmap>(
        Gdiplus::Bitmap::FromResource(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
}

}  // namespace

CLoginDlg::CLoginDlg(ISignInHost& host) : CImgDialogBase(IDD_LOGIN, IDP_LOGIN_BACKGROUND), host_(host) {}

CLoginDlg::~CLoginDlg() = default;

INT_PTR CLoginDlg::DoModal() {
    SetParentWindow(host_.MainWindow());
    result_ = SignInResult{};
    return CImgDialogBase::DoModal();
}

BOOL CLoginDlg::OnInitDialog() {
    initialising_ = true;
    closeRequested_ = false;
    autoLogin_ = TheAppState().settings.autoLoginOn ? 1 : 0;
    CPiece& piece = host_.Library().m_piece;
    if (typedId_.empty()) typedId_ = piece.m_userId;  // the ID saved at the last sign-in
    if (autoLogin_ != 0) {
        info_ = LoginInfo{};
        if (piece.LoadUserInfo(info_)) {
            typedId_ = info_.UserId;
            typedPassword_ = info_.Password;
        }
        // Signed in before anything is shown: the dialog ends here.
        if (closedByUser_ == 0 && OnLogin()) return FALSE;
    }

    ::SetWindowTextW(Window(), L"로그인");  // no caption bar: the skin draws the title
    skin::LoadInterfaceTypeface();
    font_.reset(::CreateFontW(-kFontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGEUL_CHARSET, OUT_TT_PRECIS,
                              CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_MODERN,
                              skin::kInterfaceFace));
    for (HWND child = ::GetWindow(Window(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }
    checked_ = LoadBitmapResource(IDB_AUTO_LOGIN_CHECKED);
    unchecked_ = LoadBitmapResource(IDB_AUTO_LOGIN_UNCHECKED);
    signIn_.LoadImages(IDP_LOGIN_BUTTON, IDP_LOGIN_BUTTON_HOVER);
    signIn_.Attach(Window(), IDC_LOGIN_BUTTON);
    close_.LoadImages(IDP_DIALOG_CLOSE, IDP_DIALOG_CLOSE_HOVER);
    close_.Attach(Window(), IDC_LOGIN_CLOSE);
    findId_.LoadImages(IDP_FIND_ID, IDP_FIND_ID_HOVER);
    findId_.Attach(Window(), IDC_LOGIN_FIND_ID);
    findPassword_.LoadImages(IDP_FIND_PASSWORD, IDP_FIND_PASSWORD_HOVER);
    findPassword_.Attach(Window(), IDC_LOGIN_FIND_PASSWORD);
    LayOut();

    ::SetDlgItemTextW(Window(), IDC_LOGIN_ID, typedId_.c_str());
    ::SetDlgItemTextW(Window(), IDC_LOGIN_PASSWORD, L"");
    HideMessageLine();
    CImgDialogBase::OnInitDialog();

    winkit::CentreOver(Window(), ParentWindow());
    initialising_ = false;
    Focus(typedId_.empty() ? IDC_LOGIN_ID : IDC_LOGIN_PASSWORD);
    return FALSE;  // the focus is set
}

void CLoginDlg::LayOut() {
    HWND dialog = Window();
    Place(dialog, IDC_LOGIN_ID, kIdEdit);
    Place(dialog, IDC_LOGIN_PASSWORD, kPasswordEdit);
    Place(dialog, IDC_LOGIN_ID_LABEL, kIdLabel);
    Place(dialog, IDC_LOGIN_PASSWORD_LABEL, kPasswordLabel);
    Place(dialog, IDC_LOGIN_MESSAGE, kMessageLine);
    for (int edit : {IDC_LOGIN_ID, IDC_LOGIN_PASSWORD}) {
        ::SendDlgItemMessageW(dialog, edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                              MAKELPARAM(kEditMargin, kEditMargin));
    }
    const int width = ImageWidth();
    const RECT signIn = signIn_.SetPosition(width - 30, 58, false);
    const RECT findPassword = findPassword_.SetPosition(signIn.right, signIn.bottom + 40, false);
    findId_.SetPosition(findPassword.left - 5, findPassword.top, false);
    close_.SetPosition(width - 10, 5, false);
    const int checkWidth = checked_ ? static_cast<int>(checked_->GetWidth()) : 80;
    const int checkHeight = checked_ ? static_cast<int>(checked_->GetHeight()) : 19;
    checkRect_ = RECT{kCheckImage.x, kCheckImage.y, kCheckImage.x + checkWidth, kCheckImage.y + checkHeight};
}

void CLoginDlg::DrawForeground(Gdiplus::Graphics& graphics) {
    Gdiplus::Bitmap* check = autoLogin_ != 0 ? checked_.get() : unchecked_.get();
    if (check == nullptr) return;
    graphics.DrawImage(check, static_cast<INT>(checkRect_.left), static_cast<INT>(checkRect_.top),
                       static_cast<INT>(checkRect_.right - checkRect_.left),
                       static_cast<INT>(checkRect_.bottom - checkRect_.top));
}

std::wstring CLoginDlg::ControlText(int controlId) const {
    HWND control = ::GetDlgItem(Window(), controlId);
    const int length = ::GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(control, text.data(), length + 1)));
    return text;
}

void CLoginDlg::ShowMessageLine(const std::wstring& text) {
    ::SetDlgItemTextW(Window(), IDC_LOGIN_MESSAGE, text.c_str());
    ::ShowWindow(::GetDlgItem(Window(), IDC_LOGIN_MESSAGE), SW_SHOW);
    ::InvalidateRect(Window(), nullptr, FALSE);
}

void CLoginDlg::HideMessageLine() {
    ::ShowWindow(::GetDlgItem(Window(), IDC_LOGIN_MESSAGE), SW_HIDE);
    ::InvalidateRect(Window(), nullptr, FALSE);
}

void CLoginDlg::Focus(int controlId) {
    HWND control = ::GetDlgItem(Window(), controlId);
    if (control != nullptr) ::SendMessageW(Window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

void CLoginDlg::RequestClose(INT_PTR result) {
    closeResult_ = result;
    closeRequested_ = true;
    if (initialising_) {
        CloseDialog(result);  // nothing is shown yet
    } else {
        ::PostMessageW(Window(), WM_CLOSE, 0, 0);
    }
}

void CLoginDlg::ToggleAutoLogin() {
    autoLogin_ = autoLogin_ != 0 ? 0 : 1;
    RenderLayered();
}

void CLoginDlg::OnSignInButton() {
    typedId_ = ControlText(IDC_LOGIN_ID);
    typedPassword_ = ControlText(IDC_LOGIN_PASSWORD);
    OnLogin();
}

void CLoginDlg::OnCloseButton() {
    result_ = SignInResult{};
    closedByUser_ = 1;
    RequestClose(IDCANCEL);
}

bool CLoginDlg::OnLogin() {
    if (typedId_.empty()) {
        ShowMessageLine(signin::kEnterIdText);
        Focus(IDC_LOGIN_ID);
        return false;
    }
    if (typedPassword_.empty()) {
        ::SetDlgItemTextW(Window(), IDC_LOGIN_ID, typedId_.c_str());
        ShowMessageLine(signin::kEnterPasswordText);
        Focus(IDC_LOGIN_PASSWORD);
        return false;
    }
    // The ID names the account's document in the program folder.
    if (!signin::IsUsableUserId(typedId_)) {
        ShowMessageLine(signin::kWrongIdText);
        Focus(IDC_LOGIN_ID);
        return false;
    }
    passwordDigest_ = MakePasswordDigest(typedPassword_);
    HideMessageLine();
    const bool signedIn = (GetConnectionState() & kConnectionOnline) != 0 ? Login() : LoginOffline();
    if (!signedIn) return false;

    info_.UserId = typedId_;
    info_.Password = typedPassword_;
    result_.signedIn = true;
    result_.userId = typedId_;
    result_.info = info_;
    TheAppState().settings.autoLoginOn = autoLogin_ != 0;
    RequestClose(IDOK);
    return true;
}

bool CLoginDlg::Login() {
    GetOSInfo();
    const std::wstring form =
        signin::SignInForm(typedId_, passwordDigest_, host_.ProductVersion(), ClientIdentification());
    std::wstring answer;
    if (!RequestSignIn(TheAppState().settings.loginURL, form, answer)) {
        ServerUnreachable = true;
        return LoginOffline();
    }
    ServerUnreachable = false;

    const signin::LoginAnswer read = signin::ReadLoginAnswer(answer);
    if (read.outcome == signin::LoginOutcome::NotAnAnswer) {
        host_.ShowMessage(Window(), signin::RequestFailureText(signin::kRequestFailedCaption, answer), kAppName, MB_OK);
        return false;
    }
    info_.SessionId = read.values.SessionId;
    info_.MemberIndex = read.values.MemberIndex;
    info_.LocalYN = read.values.LocalYN;
    info_.MType = read.values.MType;
    info_.PopupYN = read.values.PopupYN;
    info_.FontsfolderYN = read.values.FontsfolderYN;
    result_.registerInFontsKey = signin::IsYes(info_.FontsfolderYN);

    switch (read.outcome) {
    case signin::LoginOutcome::SignedIn:
        return true;
    case signin::LoginOutcome::WrongId:
        ShowMessageLine(signin::kWrongIdText);
        Focus(IDC_LOGIN_ID);
        return false;
    case signin::LoginOutcome::WrongPassword:
        ShowMessageLine(signin::kWrongPasswordText);
        Focus(IDC_LOGIN_PASSWORD);
        return false;
    default:
        host_.ShowMessage(Window(), read.refusalText, signin::kInfoCaption, kNoticeFlags);
        return false;
    }
}

bool CLoginDlg::LoginOffline() {
    LoginInfo saved;
    const bool loaded = host_.Library().m_piece.LoadUserInfo(saved);
    const signin::OfflineCheck check = signin::CheckOfflineSignIn(loaded, saved, typedId_, typedPassword_);
    if (check != signin::OfflineCheck::Passed) {
        host_.ShowMessage(Window(), signin::OfflineRefusalText(check), signin::kInfoCaption, kNoticeFlags);
        return false;
    }
    info_ = saved;
    WriteLog(L"[CLoginDlg::LoginOffline] Login Success (Offline mode) : %ls", typedId_.c_str());
    return true;
}

INT_PTR CLoginDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_LOGIN_BUTTON:
            OnSignInButton();
            return TRUE;
        case IDC_LOGIN_CLOSE:
            OnCloseButton();
            return TRUE;
        case IDC_LOGIN_FIND_ID:
        case IDC_LOGIN_FIND_PASSWORD:
            host_.OpenInBrowser(signin::FindAccountPageUrl(TheAppState().settings.glyphardURL));
            return TRUE;
        case IDOK: {
            // Enter signs in from the two edits only.
            HWND focus = ::GetFocus();
            if (focus == ::GetDlgItem(Window(), IDC_LOGIN_ID) || focus == ::GetDlgItem(Window(), IDC_LOGIN_PASSWORD)) {
                OnSignInButton();
            }
            return TRUE;
        }
        case IDCANCEL:
            return TRUE;  // Escape
        default:
            return FALSE;
        }
    case WM_CLOSE:
        // Alt+F4 is swallowed; the dialog closes only when it asked to.
        if (closeRequested_) CloseDialog(closeResult_);
        return TRUE;
    case WM_LBUTTONDOWN: {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (::PtInRect(&checkRect_, point)) {
            ToggleAutoLogin();
            return TRUE;
        }
        return CImgDialogBase::HandleMessage(message, wParam, lParam);
    }
    case WM_ERASEBKGND: {
        // The nearly invisible dialog lies over its composition: its own face is the picture
        // too, so the card reads as one even surface behind the controls.
        Gdiplus::Graphics graphics(reinterpret_cast<HDC>(wParam));
        DrawBackground(graphics);
        return DialogResult(Window(), message, TRUE);
    }
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, id == IDC_LOGIN_MESSAGE ? skin::kWarning : skin::kTextSecondary);
        return reinterpret_cast<INT_PTR>(::GetStockObject(NULL_BRUSH));
    }
    default:
        return CImgDialogBase::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace glyphard

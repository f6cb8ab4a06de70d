#include "Glyphard/signin/OnlineSession.h"

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/AppState.h"
#include "Glyphard/signin/CatalogueSync.h"
#include "Glyphard/signin/SessionRequests.h"
#include "Glyphard/signin/SignInHost.h"
#include "Glyphard/signin/SignInRules.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "common/log/Log.h"
#include "Glyphard/online/ConnectionState.h"

using glyphard::library::CPackage;
using glyphard::library::CPiece;
using glyphard::library::LoginInfo;

using glyphard::online::GetConnectionState;

using common::DeleteFileAt;
using common::FileExists;
using common::WriteLog;
using common::kAppName;

namespace {

using glyphard::TheAppState;

}  // namespace

OnlineSession::OnlineSession(ISignInHost& host) : host_(host), login_(host) {}

void OnlineSession::Prepare() {
    CPiece& piece = host_.Library().m_piece;
    piece.SetSecretProtector(&protector_);
    piece.SetProgramFolder(TheAppState().appPath);
    if (piece.m_userId.empty()) piece.m_userId = TheAppState().settings.savedUserId;
}

bool OnlineSession::IsSignedIn() const { return host_.Library().m_piece.m_signedIn; }

bool OnlineSession::InitOnline() {
    const glyphard::SignInResult result = RunSignInDialog();
    if (result.signedIn) ApplySignIn(result);
    return true;
}

glyphard::SignInResult OnlineSession::RunSignInDialog() {
    Prepare();
    host_.SetSignInVeil(true);
    login_.DoModal();
    host_.SetSignInVeil(false);
    return login_.Result();
}

bool OnlineSession::ApplySignIn(const glyphard::SignInResult& result) {
    if (!result.signedIn) return false;
    CPiece& piece = host_.Library().m_piece;
    piece.m_signedIn = true;
    piece.m_loginInfo = result.info;
    piece.m_userId = result.userId;
    if (result.registerInFontsKey) host_.SetRegisterInFontsKey(true);

    piece.SetCataloguePath(TheAppState().appPath, result.userId);
    // The first run after installation builds the catalogue document afresh, once: a second
    // sign-in of the same run keeps what the first one wrote.
    if (host_.IsFirstRun() && !catalogueDiscardedThisRun_ && FileExists(piece.m_cataloguePath)) {
        WriteLog(L"info파일을 새 버전으로 업데이트 합니다.");
        DeleteFileAt(piece.m_cataloguePath);
        catalogueDiscardedThisRun_ = true;
    }

    if (signin::IsYes(result.info.PopupYN)) {
        const INT_PTR answer = host_.ShowServiceNotice(result.userId);
        LogOut();
        // The session is over at the service: the close does not end it a second time.
        piece.m_loginInfo.SessionId.clear();
        if (answer == IDOK) {
            host_.ShowMessage(host_.MainWindow(), L"Glyphard를 다시 실행하여 주십시오", common::kAppName, MB_OK | MB_TOPMOST);
        } else {
            piece.m_signedIn = false;
            WriteLog(L"CGlyphardDlg::InitOnline() Done & PopUp Denied");
        }
        host_.CloseProgram();
        return false;
    }

    host_.SaveSettings();
    LoadCatalogue();
    StartKeepAlive();
    return true;
}

bool OnlineSession::LoadCatalogue() {
    CPackage& package = host_.Library();
    CatalogueSource source;
    source.pieceURL = TheAppState().settings.pieceURL;
    source.downloadFolder = package.Folders().downloadFolder;
    source.connectionState = GetConnectionState();
    source.windowShown = host_.IsWindowShown();
    return LoadAccountCatalogue(package.m_piece, source, host_.Progress());
}

void OnlineSession::StartKeepAlive() {
    host_.StartTimer(kKeepAliveTimer, signin::KeepAliveIntervalMs(TheAppState().profile.pingIntervalMs));
}

void OnlineSession::PingTest() {
    SendKeepAlive(TheAppState().settings.pingURL, host_.Library().m_piece.m_loginInfo);
    UpdateLoginStatus();
}

void OnlineSession::LogOut() { SendSignOut(TheAppState().settings.logoutURL, host_.Library().m_piece.m_loginInfo); }

bool OnlineSession::SignOut() {
    CPackage& package = host_.Library();
    CPiece& piece = package.m_piece;
    if (!piece.m_signedIn) return false;
    LogOut();
    host_.DeactivateAllFonts();
    login_.SetClosedByUser(true);
    piece.m_signedIn = false;
    host_.SetRegisterInFontsKey(false);
    host_.StopTimer(kKeepAliveTimer);
    // The reload that follows shows the library without the catalogue; the user's latest
    // choices in it are kept for the next sign-in.
    if (piece.IsCatalogueLoaded()) piece.SaveXML();
    piece.UnloadCatalogue();
    const std::wstring userId = piece.m_loginInfo.UserId;
    piece.m_loginInfo = LoginInfo{};
    piece.m_loginInfo.UserId = userId;
    host_.OnSignedOut();
    UpdateLoginStatus();
    return true;
}

void OnlineSession::UpdateLoginStatus() { ShowLoginStatus(GetConnectionState()); }

void OnlineSession::ShowLoginStatus(unsigned connectionState) {
    const CPiece& piece = host_.Library().m_piece;
    host_.SetStatusText(signin::LoginStatusText(piece.m_signedIn, piece.m_loginInfo.UserId, connectionState));
}

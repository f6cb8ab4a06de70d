#pragma once
// The account's session as the main window drives it: the online start-up sequence (sign-in
// dialog, first-start rule, the service's notice, catalogue, keep-alive), the keep-alive timer,
// the sign-out sequence and the status line.

#include <windows.h>

#include "Glyphard/signin/DpapiProtector.h"
#include "Glyphard/signin/LoginDlg.h"

class ISignInHost;

class OnlineSession {
public:
    // Timer 1 of the main window.
    static constexpr UINT_PTR kKeepAliveTimer = 1;

    explicit OnlineSession(ISignInHost& host);
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // InitOnline: the sign-in dialog, then its result applied. True also when nobody signed in
    // (IsSignedIn tells).
    bool InitOnline();
    // The sign-in dialog over the sign-in picture; changes nothing in the library.
    glyphard::SignInResult RunSignInDialog();
    // Inside a library action, a successful sign-in: the session's values go to the library,
    // the first-start rule, the service's notice when the account asks for it (the program then
    // ends: false), the settings saved, the catalogue loaded and the keep-alive started.
    bool ApplySignIn(const glyphard::SignInResult& result);
    // CPackage::LoadCatalogue with the current connection state. True when a fresh catalogue came
    // from the service.
    bool LoadCatalogue();
    // CPackage::PingTest (timer 1): one keep-alive exchange, then the status line.
    void PingTest();
    // The sign-out sequence; false when nobody is signed in.
    bool SignOut();
    // CPiece::LogOut: ends the session at the service (window close, log-off, notice).
    void LogOut();
    // The status line for the connection as the system reports it now, or as given.
    void UpdateLoginStatus();
    void ShowLoginStatus(unsigned connectionState);

    bool IsSignedIn() const;
    glyphard::CLoginDlg& LoginDialog() noexcept { return login_; }
    glyphard::library::ISecretProtector& Protector() noexcept { return protector_; }

private:
    // Connects the library's catalogue to this session (program folder, protection of secrets,
    // the saved user ID); the settings are loaded by then.
    void Prepare();
    void StartKeepAlive();

    ISignInHost& host_;
    DpapiProtector protector_;
    glyphard::CLoginDlg login_;
    bool catalogueDiscardedThisRun_ = false;
};

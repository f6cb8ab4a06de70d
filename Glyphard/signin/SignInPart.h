#pragma once
// Sign-in as the main window reaches it (button 1060, status line 1128, timer 1, automatic sign-in
// at start, sign-out at the service at close): the online session over the window's host.

#include <string>

#include "Glyphard/signin/OnlineSession.h"
#include "Glyphard/online/ConnectionQuestion.h"
#include "Glyphard/signin/SignInHost.h"
#include "Glyphard/signin/SignInVeil.h"
#include "Glyphard/parts/ISignInPart.h"

namespace glyphard {

class SignInPart final : public ISignInPart, private ISignInHost {
public:
    explicit SignInPart(IMainWindowHost& window);

    void Attach() override;
    void SignInAtStart() override;
    void OnSignInButton() override;
    void OnKeepAliveTimer() override;
    bool IsSignedIn() const override;
    std::wstring UserId() const override;
    std::wstring MemberIndex() const override;
    void UpdateStatus() override;
    void LoadCatalogue() override;
    void SignOutAtService() override;

private:
    // The dialog, then its result queued; `atStart`: the reload that follows adds the catalogue.
    void SignIn(bool atStart);
    void ApplySignIn(const SignInResult& result, bool atStart, library::LibraryActionQueue::Run& run);
    void SignOut();

    HWND MainWindow() const override;
    library::CPackage& Library() override;
    activation::IProgressView* Progress() override;
    bool IsWindowShown() const override;
    bool IsFirstRun() const override;
    std::wstring ProductVersion() const override;
    void SetRegisterInFontsKey(bool on) override;
    void DeactivateAllFonts() override;
    void SetSignInVeil(bool shown) override;
    void StartTimer(UINT_PTR id, UINT intervalMs) override;
    void StopTimer(UINT_PTR id) override;
    void SetStatusText(const std::wstring& text) override;
    void OnSignedOut() override;
    void SaveSettings() override;

    IMainWindowHost& window_;
    OnlineSession session_;
    SignInVeil veil_;
    // The catalogue this sign-in loaded serves the library reload that follows it.
    bool catalogueFresh_ = false;
    // A sign-in waits for its turn in the library's queue: the button opens no second dialog.
    bool signInWaiting_ = false;
    // The status line's first connection question; its answer uses the session, so it goes first.
    online::ConnectionQuestion connection_;
};

}  // namespace glyphard

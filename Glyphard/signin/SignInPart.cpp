#include "Glyphard/signin/SignInPart.h"

#include "GlyphardVersion.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/activation/ProgressView.h"
#include "Glyphard/online/ConnectionState.h"

using glyphard::library::CPackage;
using glyphard::library::LibraryAction;
using glyphard::library::LibraryActionQueue;

using glyphard::activation::IProgressView;

namespace glyphard {
namespace {
constexpr int kStatusLineId = 1128;
}  // namespace

std::unique_ptr<ISignInPart> CreateSignInPart(IMainWindowHost& host) { return std::make_unique<SignInPart>(host); }

SignInPart::SignInPart(IMainWindowHost& window) : window_(window), session_(*this) {}

void SignInPart::Attach() {
    // The line stays empty until the answer comes; a sign-in meanwhile shows its own status.
    const bool asked = connection_.Ask([this](unsigned systemState) {
        session_.ShowLoginStatus(online::WithServerMark(systemState));
    });
    if (!asked) UpdateStatus();
}

void SignInPart::SignInAtStart() { SignIn(true); }

void SignInPart::OnSignInButton() {
    if (signInWaiting_) return;
    if (session_.IsSignedIn()) {
        SignOut();
        return;
    }
    // A click that a running action's message loop brought: the dialog opens once it has ended.
    if (window_.Actions().InBody()) {
        window_.RunLibraryAction(LibraryAction::kSignIn, [this](LibraryActionQueue::Run&) {
            if (!session_.IsSignedIn()) SignIn(false);
        }, ActionStart::kAfterCurrent);
        return;
    }
    SignIn(false);
}

void SignInPart::SignIn(bool atStart) {
    const SignInResult result = session_.RunSignInDialog();
    if (!result.signedIn) return;
    signInWaiting_ = true;
    const bool queued = window_.RunLibraryAction(LibraryAction::kSignIn, [this, result, atStart](LibraryActionQueue::Run& run) {
        signInWaiting_ = false;
        ApplySignIn(result, atStart, run);
    }, ActionStart::kAfterCurrent);
    if (!queued) signInWaiting_ = false;
}

void SignInPart::ApplySignIn(const SignInResult& result, bool atStart, LibraryActionQueue::Run& run) {
    if (window_.IsClosing() || !session_.ApplySignIn(result)) return;
    catalogueFresh_ = session_.IsSignedIn();
    window_.ShowSignedIn();
    // The library stands already: only the catalogue's branches join it and are registered; the
    // package fonts are not walked again and their unsaved choices stay.
    if (!atStart && window_.LibraryLoaded()) window_.AddCatalogueToLibrary(run);
}

void SignInPart::SignOut() {
    window_.RunLibraryAction(LibraryAction::kSignOut, [this](LibraryActionQueue::Run& run) {
        if (!session_.SignOut()) return;
        window_.ReloadLibrary(run);
    }, ActionStart::kStoppingCurrent);
}

void SignInPart::OnKeepAliveTimer() { session_.PingTest(); }

bool SignInPart::IsSignedIn() const { return session_.IsSignedIn(); }

std::wstring SignInPart::UserId() const {
    return IsSignedIn() ? window_.Library().m_piece.m_loginInfo.UserId : std::wstring();
}

std::wstring SignInPart::MemberIndex() const {
    return IsSignedIn() ? window_.Library().m_piece.m_loginInfo.MemberIndex : std::wstring();
}

void SignInPart::UpdateStatus() { session_.UpdateLoginStatus(); }

void SignInPart::LoadCatalogue() {
    const bool fresh = catalogueFresh_;
    catalogueFresh_ = false;
    if (fresh && window_.Library().m_piece.IsCatalogueLoaded()) return;
    session_.LoadCatalogue();
}

void SignInPart::SignOutAtService() { session_.LogOut(); }

HWND SignInPart::MainWindow() const { return window_.Window(); }
CPackage& SignInPart::Library() { return window_.Library(); }
IProgressView* SignInPart::Progress() { return &window_.Progress(); }
bool SignInPart::IsWindowShown() const { return window_.IsShown(); }
bool SignInPart::IsFirstRun() const { return window_.FirstRun(); }
std::wstring SignInPart::ProductVersion() const { return L"" GH_VERSION_TEXT; }
void SignInPart::SetRegisterInFontsKey(bool on) { window_.Registration().SetRegisterInFontsKey(on); }
void SignInPart::DeactivateAllFonts() { window_.DeactivateAllFonts(); }
void SignInPart::StartTimer(UINT_PTR id, UINT intervalMs) { window_.StartTimer(id, intervalMs); }
void SignInPart::StopTimer(UINT_PTR id) { window_.StopTimer(id); }
void SignInPart::SaveSettings() { window_.SaveSettings(); }

void SignInPart::SetSignInVeil(bool shown) {
    if (shown) {
        veil_.Show(window_.Window());
    } else {
        veil_.Hide();
    }
}

void SignInPart::SetStatusText(const std::wstring& text) {
    HWND status = ::GetDlgItem(window_.Window(), kStatusLineId);
    if (status == nullptr) return;
    ::SetWindowTextW(status, text.c_str());
    // The line stands on the window's skin: the background behind it is drawn again.
    RECT area{};
    ::GetWindowRect(status, &area);
    ::MapWindowPoints(nullptr, window_.Window(), reinterpret_cast<POINT*>(&area), 2);
    ::InvalidateRect(window_.Window(), &area, TRUE);
}

void SignInPart::OnSignedOut() { window_.ShowSignedOut(); }

}  // namespace glyphard

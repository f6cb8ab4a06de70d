#pragma once
// Seam of sign-in, the session and the catalogue sync: button 1060, the status line 1128, the
// sign-in dialog, timer 1 (keep-alive), automatic sign-in at start and sign-out at the service
// when the program closes or the Windows session ends.
//
// The window skins button 1060 (signed-out pictures at start; ShowSignedIn/ShowSignedOut swap
// them) and sends its clicks here. The part starts and stops timer 1 through the host.
//
// Implemented in Glyphard/signin/ (CreateSignInPart).

#include <windows.h>

#include <memory>
#include <string>

#include "Glyphard/parts/IMainWindowHost.h"

namespace glyphard {

class ISignInPart {
public:
    virtual ~ISignInPart() = default;

    // Start-up (OnInitDialog): controls placed; attach to the status line 1128 and set the
    // owner of the sign-in dialog.
    virtual void Attach() = 0;
    // Start-up with automatic sign-in on: the online start-up sequence. The dialog runs now; a
    // sign-in is applied as a library action, which runs ShowSignedIn. The window queues the
    // library reload after it.
    virtual void SignInAtStart() = 0;
    // Button 1060: sign in when nobody is (the dialog at once, the result as a library action
    // that adds the catalogue's fonts), otherwise sign out (a library action that stops the
    // start-up pass it would undo).
    virtual void OnSignInButton() = 0;
    // Timer 1: the keep-alive request.
    virtual void OnKeepAliveTimer() = 0;

    virtual bool IsSignedIn() const = 0;
    // The signed-in user's ID and member number (empty when nobody is signed in).
    virtual std::wstring UserId() const = 0;
    virtual std::wstring MemberIndex() const = 0;
    // Refresh the status line 1128 (part of ShowSignedIn).
    virtual void UpdateStatus() = 0;

    // Inside the reload action while signed in: load the account's catalogue into the library.
    virtual void LoadCatalogue() = 0;
    // Close sequence and end of session: end the session at the service (CPiece::LogOut).
    // Called only while IsSignedIn().
    virtual void SignOutAtService() = 0;
};

std::unique_ptr<ISignInPart> CreateSignInPart(IMainWindowHost& host);

}  // namespace glyphard

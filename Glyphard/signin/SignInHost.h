#pragma once
// What the sign-in dialog and the online session need from the main window. The main window
// implements the pure operations; the others have the program's behaviour and are replaced only
// by tests (which must not open message boxes, browsers or end the program).

#include <windows.h>

#include <string>

namespace glyphard::activation {
class IProgressView;
}
namespace glyphard::library {
class CPackage;
}

class ISignInHost {
public:
    virtual ~ISignInHost() = default;

    // The main window: owner of the sign-in and notice dialogs; timer 1 runs on it.
    virtual HWND MainWindow() const = 0;
    virtual glyphard::library::CPackage& Library() = 0;
    virtual glyphard::activation::IProgressView* Progress() = 0;
    // False while the program runs from the notification area.
    virtual bool IsWindowShown() const = 0;
    // This is the first start after installation (the registry's First2 was "Yes" at start).
    virtual bool IsFirstRun() const = 0;
    // The ProductVersion of the program's version resource.
    virtual std::wstring ProductVersion() const = 0;
    // The account's FontsfolderYN: fonts are also entered in the system's Fonts key.
    virtual void SetRegisterInFontsKey(bool on) = 0;
    // Releases every font of both tables with the progress window showing, then empties the font
    // and package lists and announces the change.
    virtual void DeactivateAllFonts() = 0;
    // The sign-in picture over the main window while a sign-in runs.
    virtual void SetSignInVeil(bool shown) = 0;
    // Timers of the main window (timer 1: the keep-alive).
    virtual void StartTimer(UINT_PTR id, UINT intervalMs) = 0;
    virtual void StopTimer(UINT_PTR id) = 0;
    // Rewrites the status line and redraws it.
    virtual void SetStatusText(const std::wstring& text) = 0;
    // After a sign-out: page addresses without the user part, the signed-out pictures of the
    // sign-in button. The library reload (without opening the sign-in) follows.
    virtual void OnSignedOut() = 0;
    // Writes the registry settings.
    virtual void SaveSettings() = 0;

    // A message box over `owner` (the sign-in dialog while it is open, else the main window).
    virtual int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);
    // The service's notice for the account; IDOK when the user approved it.
    virtual INT_PTR ShowServiceNotice(const std::wstring& userId);
    virtual void OpenInBrowser(const std::wstring& url);
    // Ends the program through the main window's close, without its question, once the running
    // action has returned: the fonts are released and the library and the settings saved.
    virtual void CloseProgram();
};

// The sign-in dialog under Wine against the local service: online sign-in, the refusals and
// their messages, the offline fall-back, automatic sign-in, keys and mouse.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <cwchar>
#include <memory>

#include "tests/signin/SignInTestSupport.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/online/ConnectionState.h"
#include "Glyphard/signin/DpapiProtector.h"
#include "Glyphard/signin/LoginDlg.h"
#include "Glyphard/signin/SessionRequests.h"
#include "Glyphard/signin/SignInRules.h"
#include "Glyphard/res/resource.h"
#include "winkit/MessagePump.h"
#include "common/xml/XmlNode.h"

using glyphard::library::CPiece;
using glyphard::library::LoginInfo;

using glyphard::online::ServerUnreachable;

using common::JoinPath;
using common::ReadWholeFile;
using common::XML_Save;
using common::XmlNode;

namespace {

using glyphard::CLoginDlg;
using glyphard::TheAppState;
using namespace signin_test;

// The window belongs to this thread, so its queued messages are handled only while the pump runs;
// a plain sleep would hold up the very change being waited for. The time limit ends a wait that
// never succeeds.
bool WaitFor(const std::function<bool()>& done, DWORD ms = 15000) { return winkit::PumpUntil(done, ms); }

// Every top-level window this thread shows, noted by a hook (controls created visible are not).
std::vector<HWND> g_shown;
// A hook procedure gets no context of its own, so it notes the windows in a global list, which a
// test has to clear before it installs the hook.
LRESULT CALLBACK NoteShownWindows(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // A nonzero wParam means that the window is being shown, not hidden. The style test leaves out
    // child windows.
    if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam &&
        (::GetWindowLongW(call->hwnd, GWL_STYLE) & WS_CHILD) == 0) {
        g_shown.push_back(call->hwnd);
    }
    // The message is passed on in every case, so other hooks still see it.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// The account's document with the stored forms of its secrets.
void SaveInfoDocumentStored(const std::wstring& programFolder, const std::wstring& userId,
                            const std::wstring& storedPassword, const std::wstring& storedSession) {
    // The two secrets are written just as given, so a test can supply a form that this user cannot
    // open, or an empty one.
    XmlNode root;
    root.name = L"hanva";
    root.AppendChild(L"GROUPLIST", L"");
    root.AppendChild(L"Password", storedPassword);
    root.AppendChild(L"INDEX", L"1001");
    root.AppendChild(L"SESSIONID", storedSession);
    root.AppendChild(L"LocalYN", L"N");
    root.AppendChild(L"MType", L"1");
    root.AppendChild(L"PopupYN", L"N");
    root.AppendChild(L"FontsfolderYN", L"Y");
    // The file is named after the user ID, as in demo.info. A failed ASSERT leaves only this
    // helper and not the calling test.
    ASSERT_TRUE(XML_Save(JoinPath(programFolder, userId + L".info"), root));
}

// The account's document as an online sign-in leaves it, with its secrets protected.
void SaveInfoDocument(const std::wstring& programFolder, const std::wstring& userId, const std::wstring& password,
                      const std::wstring& sessionId) {
    // An empty password or session is not protected but stored as an empty text, which is how a
    // test makes an account without a saved password.
    DpapiProtector protector;
    std::wstring storedPassword, storedSession;
    if (!password.empty()) {
        ASSERT_TRUE(protector.Protect(password, storedPassword));
    }
    if (!sessionId.empty()) {
        ASSERT_TRUE(protector.Protect(sessionId, storedSession));
    }
    SaveInfoDocumentStored(programFolder, userId, storedPassword, storedSession);
}

// A value protected by the system, but not for this program and user: what a second Windows user
// finds of the first one's in the shared program folder.
std::wstring ProtectedForSomeoneElse(const std::wstring& secret) {
    // The entropy must be the same when the value is opened, so a value made with this text cannot
    // be opened by a protector that uses another one, even under the same Windows account.
    static char otherEntropy[] = "another Windows user";
    // The size is in bytes: the 7 characters of "SESSION" are 14 bytes on Windows. The cast is
    // needed because DATA_BLOB has no const pointer; the input is only read.
    DATA_BLOB input{static_cast<DWORD>(secret.size() * sizeof(wchar_t)),
                    reinterpret_cast<BYTE*>(const_cast<wchar_t*>(secret.data()))};
    // The 1 taken off keeps the closing zero of the array out of the entropy.
    DATA_BLOB entropy{static_cast<DWORD>(sizeof otherEntropy - 1), reinterpret_cast<BYTE*>(otherEntropy)};
    DATA_BLOB output{};
    // An empty result stands for a failure, so a caller has to check for it before using the value
    // as a protected form.
    if (!::CryptProtectData(&input, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output)) return {};
    // The first conversion has no buffer and only reports the length needed, with room for the
    // closing zero; the second fills the text.
    DWORD length = 0;
    ::CryptBinaryToStringW(output.pbData, output.cbData, CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, nullptr, &length);
    std::wstring text(length, L'\0');
    ::CryptBinaryToStringW(output.pbData, output.cbData, CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, text.data(), &length);
    ::LocalFree(output.pbData);
    // The text was sized with room for the zero, so it is cut at the first zero. Otherwise the
    // extra character would become part of the stored value.
    text.resize(wcsnlen(text.c_str(), text.size()));
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
    return text;
}

std::string FileBytesOf(const std::wstring& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

// Each test gets a new host, protector and dialog. The service address and the unreachable flag
// live outside the fixture and are therefore set again for every test.
class LoginDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here keeps the test body from running, so no test goes on without a
        // service.
        ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
        UseService(ServiceUrl(), host.folder.Path());
        // The flag is shared by the whole process; left set by an earlier test, it would make the
        // checks for an unreachable service meaningless.
        ServerUnreachable = false;
        piece().SetProgramFolder(host.folder.Path());
        // The library is given the address of the fixture's protector, the same type that
        // SaveInfoDocument uses, so it can open what that helper stored.
        piece().SetSecretProtector(&protector);
    }
    // The dialog was built on the host, so it is destroyed while the host still exists.
    void TearDown() override { dialog.reset(); }

    CPiece& piece() { return host.library.m_piece; }
    // Null stands both for no dialog and for a dialog whose window is gone, so Closed can wait on
    // this alone.
    HWND Window() const { return dialog ? dialog->Window() : nullptr; }
    HWND Item(int id) const { return ::GetDlgItem(Window(), id); }

    // Create is used in place of DoModal so that control returns to the test, which then plays the
    // user and pumps the messages itself.
    void Open() {
        dialog = std::make_unique<CLoginDlg>(host);
        ASSERT_TRUE(dialog->Create());
        ::ShowWindow(Window(), SW_SHOW);
    }
    // The click is sent, not posted: the button's handler has returned before this method does, so
    // a test can look at the host's recorded messages right after it.
    void SignInWith(const std::wstring& id, const std::wstring& password) {
        Type(Window(), IDC_LOGIN_ID, id);
        Type(Window(), IDC_LOGIN_PASSWORD, password);
        ::SendMessageW(Item(IDC_LOGIN_BUTTON), BM_CLICK, 0, 0);
    }
    bool Closed() { return WaitFor([&] { return Window() == nullptr; }); }
    // Both conditions are needed, since a hidden line can still hold the text of an earlier
    // message.
    bool MessageLineShows(const std::wstring& text) const {
        return ::IsWindowVisible(Item(IDC_LOGIN_MESSAGE)) && ControlText(Window(), IDC_LOGIN_MESSAGE) == text;
    }
    // A key as the dialog manager of the modal loop meets it.
    bool Key(int controlId, UINT key, UINT message = WM_KEYDOWN) {
        // The message is built by hand and never enters the queue. IsDialogMessageW is where Enter
        // and Escape get their dialog meaning, so sending the key straight to the control would
        // miss that step.
        MSG msg{Item(controlId), message, key, 0, 0, {}};
        return ::IsDialogMessageW(Window(), &msg) != FALSE;
    }

    FakeHost host;
    DpapiProtector protector;
    std::unique_ptr<CLoginDlg> dialog;
};

// The dialog only reads the library: what it signed in with is its result, which the sign-in
// part applies to the library as an action of the library's queue.
TEST_F(LoginDialogTest, AnOnlineSignInGivesTheSessionAndChangesNothingInTheLibrary) {
    // Both service roots have to lead to the same result, so the same checks run for each.
    for (const std::wstring& prefix : {std::wstring(), std::wstring(L"/test/result3")}) {
        UseService(ServiceUrl() + prefix, host.folder.Path());
        // The library starts signed out, so the check after the sign-in shows that the dialog
        // itself did not set the flag.
        piece().m_signedIn = false;
        Open();
        ::SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM(dialog->CheckRect().left + 4, dialog->CheckRect().top + 4));
        EXPECT_TRUE(dialog->AutoLogin());
        SignInWith(L"demo", L"glyphard");
        // The result is read only after the window is gone, as the sign-in ends by closing the
        // dialog.
        ASSERT_TRUE(Closed()) << prefix;
        EXPECT_TRUE(dialog->SignedIn());
        EXPECT_EQ(dialog->TypedId(), L"demo");
        EXPECT_FALSE(piece().m_signedIn);
        EXPECT_TRUE(piece().m_userId.empty());
        EXPECT_EQ(dialog->Result().userId, L"demo");
        const LoginInfo& info = dialog->Result().info;
        EXPECT_EQ(info.UserId, L"demo");
        EXPECT_EQ(info.Password, L"glyphard");
        EXPECT_EQ(info.SessionId.size(), 32u) << info.SessionId;
        EXPECT_EQ(info.MemberIndex, L"1001");
        EXPECT_EQ(info.FontsfolderYN, L"Y");
        // The wish to register in the fonts key is only carried in the result; the engine's own
        // setting stays off until someone applies it.
        EXPECT_TRUE(dialog->Result().registerInFontsKey);
        EXPECT_FALSE(host.engine.RegisterInFontsKey());
        EXPECT_TRUE(TheAppState().settings.autoLoginOn);  // the check state
        EXPECT_FALSE(ServerUnreachable.load());
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(LoginDialogTest, RefusalsKeepTheDialogOpenWithTheirMessage) {
    // The page is longer than 40 characters, so the expected box quotes its first 40 and then
    // three dots.
    const std::wstring proxyPage = L"<html><head><title>Proxy</title></head><body>Proxy authentication required</body></html>";
    struct Case {
        std::wstring prefix, id, password;
        std::wstring line;     // the message line, or
        std::wstring box;      // the message box
        std::wstring caption;
        int focus;
    } cases[] = {
        {L"", L"nobody", L"glyphard", signin::kWrongIdText, L"", L"", IDC_LOGIN_ID},
        {L"", L"demo", L"wrong", signin::kWrongPasswordText, L"", L"", IDC_LOGIN_PASSWORD},
        {L"/test/refuse", L"demo", L"glyphard", L"", L"지금은 로그인할 수 없습니다.\r\nMaintenance in progress",
         signin::kInfoCaption, 0},
        {L"/test/nomsg", L"demo", L"glyphard", L"", signin::kLoginFailedText, signin::kInfoCaption, 0},
        {L"/test/proxy", L"demo", L"glyphard", L"", L"로그인 요청 실패\n : " + proxyPage.substr(0, 40) + L"...",
         L"Glyphard", 0},
    };
    for (const Case& c : cases) {
        UseService(ServiceUrl() + c.prefix, host.folder.Path());
        host.messages.clear();
        Open();
        SignInWith(c.id, c.password);
        // A row fills either the message line or the box. The line is waited for and must also
        // move the focus to the edit at fault, while the box was recorded by the host during the
        // click.
        if (!c.line.empty()) {
            EXPECT_TRUE(WaitFor([&] { return MessageLineShows(c.line); })) << c.prefix << " " << c.id;
            EXPECT_EQ(::GetFocus(), Item(c.focus)) << c.id;
        } else {
            ASSERT_EQ(host.messages.size(), 1u) << c.prefix;
            EXPECT_EQ(host.messages[0].text, c.box);
            EXPECT_EQ(host.messages[0].caption, c.caption);
            if (c.caption == signin::kInfoCaption) {
                // Only the rows with the information caption require the topmost flag.
                EXPECT_NE(host.messages[0].flags & MB_TOPMOST, 0u);
            }
        }
        // The condition never holds, so this pumps for the full 100 ms and gives a late close the
        // time to happen before the window is checked.
        winkit::PumpUntil([] { return false; }, 100);
        EXPECT_NE(Window(), nullptr) << "the dialog stays open: " << c.prefix;
        EXPECT_FALSE(dialog->SignedIn());
        EXPECT_FALSE(piece().m_signedIn);
        dialog.reset();
    }
}

TEST_F(LoginDialogTest, MissingOrUnusableInputNeverSendsARequest) {
    UseService(kServiceDown, host.folder.Path());  // a request would mark the service unreachable
    struct Case {
        std::wstring id, password, line;
        int focus;
    } cases[] = {
        {L"", L"glyphard", signin::kEnterIdText, IDC_LOGIN_ID},
        {L"demo", L"", signin::kEnterPasswordText, IDC_LOGIN_PASSWORD},
        {L"..\\demo", L"glyphard", signin::kWrongIdText, IDC_LOGIN_ID},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Open();
        // The ID also names the account's document, so "..\demo" would point to a file one folder
        // up. It gets the wrong-ID text without a request.
        SignInWith(c.id, c.password);
        EXPECT_TRUE(MessageLineShows(c.line)) << c.id;
        EXPECT_EQ(::GetFocus(), Item(c.focus)) << c.id;
        EXPECT_EQ(ControlText(Window(), IDC_LOGIN_ID), c.id);
        // The service is down here, so a request would have set this flag; together with the empty
        // log it shows that nothing was sent.
        EXPECT_FALSE(ServerUnreachable.load()) << c.id;
        EXPECT_TRUE(log.All().empty()) << c.id;
        EXPECT_TRUE(host.messages.empty());
        dialog.reset();
    }
}

TEST_F(LoginDialogTest, AnUnreachableServiceFallsBackToTheSavedPassword) {
    // The two documents differ in what can be checked offline: demo has a password and a session,
    // nopass has a session but an empty password.
    SaveInfoDocument(host.folder.Path(), L"demo", L"glyphard", L"SAVED-SESSION");
    SaveInfoDocument(host.folder.Path(), L"nopass", L"", L"S");
    UseService(kServiceDown, host.folder.Path());
    struct Case {
        // The saved ID chooses the document and the typed values are compared with it. "Glyphard"
        // against "glyphard" shows that the case of the password counts, and "nobody" has no
        // document at all.
        std::wstring savedId, id, password, box;
    } cases[] = {
        {L"demo", L"other", L"glyphard", signin::kOfflineMismatchText},
        {L"demo", L"demo", L"Glyphard", signin::kOfflineMismatchText},
        {L"nobody", L"nobody", L"glyphard", signin::kNoSavedInfoText},
        {L"nopass", L"nopass", L"glyphard", signin::kNoSavedPasswordText},
        {L"demo", L"demo", L"glyphard", L""},  // signs in
    };
    for (const Case& c : cases) {
        piece().m_userId = c.savedId;
        host.messages.clear();
        LogCapture log;
        Open();
        SignInWith(c.id, c.password);
        EXPECT_TRUE(ServerUnreachable.load());
        // An empty box marks the one row that signs in; the others end here with their message and
        // a dialog that is not signed in.
        if (!c.box.empty()) {
            ASSERT_EQ(host.messages.size(), 1u) << c.id;
            EXPECT_EQ(host.messages[0].text, c.box);
            EXPECT_EQ(host.messages[0].caption, signin::kInfoCaption);
            EXPECT_FALSE(dialog->SignedIn());
            dialog.reset();
            continue;
        }
        ASSERT_TRUE(Closed());
        EXPECT_TRUE(host.messages.empty());
        EXPECT_TRUE(log.Contains(L"[CLoginDlg::LoginOffline] Login Success (Offline mode) : demo"));
        EXPECT_TRUE(dialog->SignedIn());
        EXPECT_EQ(dialog->Result().info.SessionId, L"SAVED-SESSION");  // the saved session is reused
        EXPECT_EQ(dialog->Result().info.Password, L"glyphard");
        // The saved document holds Y for FontsfolderYN, yet the offline result leaves this off,
        // unlike the online one.
        EXPECT_FALSE(dialog->Result().registerInFontsKey);
    }
}

// An answer without end (1 GiB here) is read no further than the cap: the sign-in fails as with
// an unreachable service, offline against the saved values, and the program runs on; so does a
// keep-alive.
TEST_F(LoginDialogTest, AnEndlessAnswerFailsLikeAnUnreachableService) {
    UseService(ServiceUrl() + L"/test/endless", host.folder.Path());
    // 4 shifted by 20 bits is 4194304, the number that the log line below has to name.
    TheAppState().settings.answerCap = 4u << 20;  // "AnswerLimitMB" 4: the default reads 64 MiB first
    // There is no document for this ID. The typed "demo" differs from it too, but the missing
    // document is reported and not the mismatch.
    piece().m_userId = L"nobody";
    LogCapture log;
    Open();
    SignInWith(L"demo", L"glyphard");
    EXPECT_TRUE(ServerUnreachable.load());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, signin::kNoSavedInfoText);
    EXPECT_FALSE(dialog->SignedIn());
    EXPECT_TRUE(log.Contains(L"[HttpRequest][ERROR] the answer is larger than 4194304 bytes"));
    dialog.reset();

    // The sign-in has just set the flag, so it is cleared to show that the keep-alive sets it by
    // itself.
    ServerUnreachable = false;
    LoginInfo info;
    info.UserId = L"demo";
    info.SessionId = L"S";
    EXPECT_FALSE(SendKeepAlive(TheAppState().settings.pingURL, info));
    EXPECT_TRUE(ServerUnreachable.load());
}

// The account's document lives in the shared program folder, its secrets are protected per
// Windows user: the first user's saved password is no saved password for a second user, whose
// sign-in neither takes it for a plain password nor writes it back.
TEST_F(LoginDialogTest, AnotherUsersProtectedPasswordIsNoSavedPasswordAndSurvives) {
    const std::wstring foreign = ProtectedForSomeoneElse(L"first user's password");
    ASSERT_FALSE(foreign.empty());
    // Having the protected form and being openable are separate questions: this value has the form
    // but cannot be opened, and that difference keeps it from being taken for a plain password.
    EXPECT_TRUE(protector.IsProtectedForm(foreign));
    std::wstring opened;
    EXPECT_FALSE(protector.Unprotect(foreign, opened));
    EXPECT_FALSE(protector.IsProtectedForm(L"glyphard"));
    // This is valid Base64, so the form check has to ask for more than the right characters.
    EXPECT_FALSE(protector.IsProtectedForm(L"AAAA"));

    SaveInfoDocumentStored(host.folder.Path(), L"demo", foreign, ProtectedForSomeoneElse(L"SESSION"));
    const std::wstring document = JoinPath(host.folder.Path(), L"demo.info");
    const std::string before = FileBytesOf(document);
    UseService(kServiceDown, host.folder.Path());
    piece().m_userId = L"demo";
    // The first text is the very password inside the protected value, and it is still refused,
    // with the message for no saved password and not the one for a mismatch.
    for (const wchar_t* typed : {L"first user's password", L"glyphard"}) {
        host.messages.clear();
        Open();
        SignInWith(L"demo", typed);
        ASSERT_EQ(host.messages.size(), 1u) << typed;
        EXPECT_EQ(host.messages[0].text, signin::kNoSavedPasswordText);
        EXPECT_FALSE(dialog->SignedIn());
        dialog.reset();
        // The bytes are compared after the dialog is destroyed, so a write made while it closes
        // would show as well.
        EXPECT_TRUE(FileBytesOf(document) == before) << "the first user's document changed";
    }
}

TEST_F(LoginDialogTest, AutomaticSignInSignsInWithoutShowingTheDialog) {
    // The session is saved empty, so the 32 characters checked later must come from a new sign-in
    // with the saved password.
    SaveInfoDocument(host.folder.Path(), L"demo", L"glyphard", L"");
    TheAppState().settings.autoLoginOn = true;
    piece().m_userId = L"demo";

    g_shown.clear();
    // The hook covers this thread only and is set before the dialog object exists, so no window
    // shown during the automatic sign-in is missed.
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &NoteShownWindows, nullptr, ::GetCurrentThreadId());
    CLoginDlg automatic(host);
    {
        // DoModal blocks, so the watcher has to exist before the call; it lets the test tell that
        // no dialog came up.
        ModalScript watchdog([&] { return automatic.Window(); }, [](HWND) { return false; });
        EXPECT_EQ(automatic.DoModal(), IDOK);
        EXPECT_FALSE(watchdog.SawDialog());
    }
    ::UnhookWindowsHookEx(hook);
    EXPECT_TRUE(g_shown.empty());
    EXPECT_TRUE(automatic.SignedIn());
    EXPECT_EQ(automatic.Result().info.SessionId.size(), 32u);

    // Closed by the user (or signed out): the next opening shows the dialog, with the saved ID.
    automatic.SetClosedByUser(true);
    std::wstring offeredId;
    // The script is also made before DoModal. It reads the offered ID first and posts the click,
    // so the modal loop handles the close only after the script has returned.
    ModalScript user([&] { return automatic.Window(); }, [&](HWND dialog) {
        offeredId = ControlText(dialog, IDC_LOGIN_ID);
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CLOSE, BN_CLICKED), 0);
        return true;
    });
    EXPECT_EQ(automatic.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.SawDialog());
    EXPECT_EQ(offeredId, L"demo");
    // The same object signed in a moment ago, so a new opening has to drop the earlier success.
    EXPECT_FALSE(automatic.SignedIn());
    EXPECT_TRUE(automatic.ClosedByUser());
}

TEST_F(LoginDialogTest, KeysMouseAndButtons) {
    Open();
    // Both edits hold valid values, so an Enter that wrongly reached the sign-in would succeed and
    // be noticed below.
    Type(Window(), IDC_LOGIN_ID, L"demo");
    Type(Window(), IDC_LOGIN_PASSWORD, L"glyphard");

    // Escape and Alt+F4 never close it; Enter away from the edits does nothing.
    ::SetFocus(Item(IDC_LOGIN_PASSWORD));
    Key(IDC_LOGIN_PASSWORD, VK_ESCAPE);
    ::SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ::SetFocus(Item(IDC_LOGIN_FIND_ID));
    Key(IDC_LOGIN_FIND_ID, VK_RETURN);
    winkit::PumpUntil([] { return false; }, 200);
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(dialog->SignedIn());

    // The find buttons open the service's sign-in page.
    ::SendMessageW(Item(IDC_LOGIN_FIND_ID), BM_CLICK, 0, 0);
    ::SendMessageW(Item(IDC_LOGIN_FIND_PASSWORD), BM_CLICK, 0, 0);
    // Both buttons lead to the same address, hence two equal entries in the order of the clicks.
    EXPECT_EQ(host.opened, std::vector<std::wstring>(2, ServiceUrl() + L"/login/login_2.asp"));

    // A press on the check image toggles automatic sign-in (a press elsewhere drags the window).
    const RECT check = dialog->CheckRect();
    ::SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(check.left + 2, check.top + 2));
    // The two presses lie 2 pixels inside opposite corners, so the whole rectangle has to react,
    // and the second press takes the first one back.
    EXPECT_TRUE(dialog->AutoLogin());
    ::SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(check.right - 2, check.bottom - 2));
    EXPECT_FALSE(dialog->AutoLogin());

    // Enter in the password edit signs in.
    ::SetFocus(Item(IDC_LOGIN_PASSWORD));
    Key(IDC_LOGIN_PASSWORD, VK_RETURN);
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(dialog->SignedIn());
    // After two toggles the check is off, and that is the state which the sign-in leaves in the
    // settings.
    EXPECT_FALSE(TheAppState().settings.autoLoginOn);
}

TEST_F(LoginDialogTest, TheCloseButtonEndsItWithoutSigningIn) {
    Open();
    ::SendMessageW(Item(IDC_LOGIN_CLOSE), BM_CLICK, 0, 0);
    ASSERT_TRUE(Closed());
    EXPECT_FALSE(dialog->SignedIn());
    // This mark separates a close by the user from a finished sign-in; while it is set, the next
    // DoModal shows the dialog even if automatic sign-in is on.
    EXPECT_TRUE(dialog->ClosedByUser());
    EXPECT_FALSE(piece().m_signedIn);
}

}  // namespace

// The whole journey of a user, on the real programs: the local service is up, Glyphard.exe starts
// for the first time in a fresh Wine prefix, the user signs in through the sign-in dialog, ticks
// a package of the account's catalogue, a second program can use its font, the user signs out
// and ends the program. Neither the log nor the account's document holds a secret in the clear.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/AppTestSupport.h"
#include "tests/online/OnlineTestSupport.h"
#include "common/codec/StoredDocument.h"
#include "Glyphard/online/HttpRequest.h"
#include "Glyphard/signin/DpapiProtector.h"
#include "Glyphard/signin/PasswordDigest.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::online::HttpRequest;

using common::Cp949ToWide;
using common::XML_Load;
using common::XmlGetChildValue;
using common::XmlNode;

namespace {

using namespace app_test;

constexpr int kSignInButton = 1060;
constexpr int kCloseButton = 1109;
constexpr int kTree = 1031;
constexpr int kStatusLine = 1128;
constexpr int kIdEdit = 1002;
constexpr int kPasswordEdit = 1003;
constexpr int kSignInDialogButton = 1066;
constexpr wchar_t kProbeFace[] = L"Glyphard Probe";
constexpr wchar_t kSignedInStatus[] = L" demo 님이 로그인 하였습니다.";
constexpr wchar_t kSignedOutStatus[] = L"낱개(온라인) 폰트 사용자는 로그인 하세요.";

// Reads the text of another process's tree item through memory of that process.
std::wstring RemoteTreeItemText(HWND tree, HTREEITEM item) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(tree, &process);
    winkit::KernelHandle target(
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process));
    if (!target) return {};
    constexpr int kChars = 256;
    auto* remote = static_cast<BYTE*>(
        ::VirtualAllocEx(target.get(), nullptr, sizeof(TVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    if (remote == nullptr) return {};
    TVITEMW request{};
    request.mask = TVIF_TEXT;
    request.hItem = item;
    request.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TVITEMW));
    request.cchTextMax = kChars;
    wchar_t text[kChars] = {};
    if (::WriteProcessMemory(target.get(), remote, &request, sizeof request, nullptr) &&
        ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote))) {
        ::ReadProcessMemory(target.get(), request.pszText, text, sizeof text, nullptr);
    }
    ::VirtualFreeEx(target.get(), remote, 0, MEM_RELEASE);
    text[kChars - 1] = L'\0';
    return text;
}

// The package item `package` under the top-level item `group`, or null.
HTREEITEM FindPackageItem(HWND tree, const std::wstring& group, const std::wstring& package) {
    for (auto top = TreeView_GetRoot(tree); top != nullptr; top = TreeView_GetNextSibling(tree, top)) {
        if (RemoteTreeItemText(tree, top) != group) continue;
        for (auto item = TreeView_GetChild(tree, top); item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
            if (RemoteTreeItemText(tree, item) == package) return item;
        }
    }
    return nullptr;
}

// A second program looks for the face: exit code 0 when it finds it.
bool SecondProgramFinds(const std::wstring& face) {
    std::wstring commandLine = L"\"" + HostPathForWine(GH_FONT_PROBE_EXE) + L"\" \"" + face + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return false;
    }
    ::CloseHandle(info.hThread);
    ::WaitForSingleObject(info.hProcess, 30000);
    DWORD code = 1;
    ::GetExitCodeProcess(info.hProcess, &code);
    ::CloseHandle(info.hProcess);
    return code == 0;
}

// What the service knows of the account: its live sessions and the keep-alives they sent.
struct AccountAtService {
    int sessions = -1;
    int keepAlives = -1;
};

AccountAtService AskServiceAbout(const std::wstring& userId) {
    std::wstring answer;
    AccountAtService account;
    if (!HttpRequest(ServiceUrl() + L"/test/account?userid=" + userId, answer)) return account;
    swscanf(answer.c_str(), L"sessions=%d\nkeepalives=%d", &account.sessions, &account.keepAlives);
    return account;
}

std::wstring ControlTextOf(HWND window, int id) { return TextOf(::GetDlgItem(window, id)); }

void Click(HWND window, int id) {
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

class JourneyTest : public ProgramFolderTest {};

TEST_F(JourneyTest, SignInSwitchAFontOnSignOutAndEnd) {
    ASSERT_FALSE(ServiceUrl().empty()) << "run through journey.sh";
    ASSERT_FALSE(SecondProgramFinds(kProbeFace)) << "the probe face must be new to this machine";
    const std::wstring dll = HostPathForWine(GH_GLYPHARD_DLL);
    if (!dll.empty()) ::CopyFileW(dll.c_str(), (folder / L"GlyphardDll.dll").c_str(), FALSE);
    WriteMachineValue(L"GlyphardURL", ServiceUrl());
    WriteMachineValue(L"FontFileURL", ServiceUrl() + L"/files/");
    // Keep-alives every second, so the test sees the window's timer reach the service.
    WriteConfig("Log=1\r\nAutoStart=0\r\nPingInterval=1\r\n");

    RunningProgram running(program, L"", folder.wstring());
    ASSERT_TRUE(running.Started());
    HWND main = running.WaitForShownMainWindow(120s);
    ASSERT_NE(main, nullptr) << running.Describe();
    EXPECT_TRUE(WaitFor([&] { return ControlTextOf(main, kStatusLine) == kSignedOutStatus; }, 30s))
        << testing::PrintToString(ControlTextOf(main, kStatusLine));

    // Sign in through the dialog.
    Click(main, kSignInButton);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = ShownWindowOf(running.Id(), L"#32770", L"로그인")) != nullptr; }, 30s));
    ::SendMessageW(::GetDlgItem(dialog, kIdEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"demo"));
    ::SendMessageW(::GetDlgItem(dialog, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"glyphard"));
    Click(dialog, kSignInDialogButton);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }, 60s));
    ASSERT_TRUE(WaitFor([&] { return ControlTextOf(main, kStatusLine) == kSignedInStatus; }, 30s))
        << testing::PrintToString(ControlTextOf(main, kStatusLine));
    EXPECT_EQ(AskServiceAbout(L"demo").sessions, 1);
    EXPECT_TRUE(WaitFor([] { return AskServiceAbout(L"demo").keepAlives >= 2; }, 30s));

    // The catalogue's branches appear; ticking the package of single fonts switches them on.
    HWND tree = ::GetDlgItem(main, kTree);
    HTREEITEM package = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (package = FindPackageItem(tree, L"낱개 폰트", L"낱개")) != nullptr; }, 60s));
    ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(package));
    ::PostMessageW(tree, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(WaitFor([] { return SecondProgramFinds(kProbeFace); }, 90s));

    // Sign out: the status line says so and the catalogue leaves the tree.
    Click(main, kSignInButton);
    EXPECT_TRUE(WaitFor([&] { return ControlTextOf(main, kStatusLine) == kSignedOutStatus; }, 60s));
    EXPECT_EQ(AskServiceAbout(L"demo").sessions, 0) << "the session must end at the service";
    EXPECT_TRUE(WaitFor([&] { return FindPackageItem(tree, L"낱개 폰트", L"낱개") == nullptr; }, 60s));

    // End: the question, then Yes.
    Click(main, kCloseButton);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = ShownWindowOf(running.Id(), L"#32770", L"확인")) != nullptr; }, 30s));
    ::PostMessageW(question, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(running.Ended(60s)) << running.Describe();
    EXPECT_EQ(running.ExitCode(), 0u);

    // The account's document keeps its secrets protected; the log holds none of them.
    XmlNode document;
    ASSERT_TRUE(XML_Load((folder / L"demo.info").wstring(), document));
    DpapiProtector protector;
    std::wstring password, session;
    ASSERT_TRUE(protector.Unprotect(XmlGetChildValue(&document, L"Password"), password));
    ASSERT_TRUE(protector.Unprotect(XmlGetChildValue(&document, L"SESSIONID"), session));
    EXPECT_EQ(password, L"glyphard");
    ASSERT_EQ(session.size(), 32u);
    const std::wstring log = Cp949ToWide(LogBytes());
    const std::wstring stored = document.GetXml();
    EXPECT_NE(log.find(L"GH 실행"), std::wstring::npos);
    for (const std::wstring& secret : {std::wstring(L"glyphard"), MakePasswordDigest(L"glyphard"), session}) {
        EXPECT_EQ(log.find(secret), std::wstring::npos) << "the log shows a secret";
        EXPECT_EQ(stored.find(secret), std::wstring::npos) << "the document shows a secret";
    }
}

}  // namespace

// The real Glyphard.exe takes whom it talks to from the machine's key only: addresses, the update
// channel and caps that any program of the user could write into the per-user key are not
// contacted, neither by the update check at start nor by a sign-in. Every wait is bounded.
#include "tests/support/SilentListener.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/AppTestSupport.h"

namespace {

using namespace app_test;

constexpr int kSignInButton = 1060;
constexpr int kIdEdit = 1002;
constexpr int kPasswordEdit = 1003;
constexpr int kSignInDialogButton = 1066;
constexpr int kSignInDialogClose = 1060;

void Press(HWND window, int id) {
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

class MachineSettingsTest : public ProgramFolderTest {
protected:
    void TearDown() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(MachineSettingsTest, AnAddressSetOnlyForTheUserIsNeverContacted) {
    SilentListener listener;
    ASSERT_TRUE(listener.Listening());
    const std::wstring planted = listener.Url();
    WriteUserValue(L"GlyphardURL", planted);
    WriteUserValue(L"FontFileURL", planted + L"/files/");
    WriteUserValue(L"UpdateURL", planted + L"/update2/");
    WriteUserValue(L"HanvaFontURL", planted);
    WriteUserValue(L"UpdatePermission", L"build");
    WriteUserValue(L"AnswerLimitMB", L"1048576");
    // The machine asks for the update check; its addresses are the defaults, which nothing answers.
    WriteMachineValue(L"First2", L"No");
    WriteMachineValue(L"UpdateYN", L"Yes");
    WriteConfig("Log=1\r\nAutoStart=0\r\n");

    RunningProgram running(program, L"", folder.wstring());
    ASSERT_TRUE(running.Started());
    const HWND window = running.WaitForShownMainWindow(60s);
    ASSERT_NE(window, nullptr) << running.Describe();
    ASSERT_TRUE(WaitFor([&] { return LogBytes().find("Glyphard_Update] local : 0, server : ") != std::string::npos; }, 60s))
        << "the update check did not run: " << LogBytes();
    EXPECT_EQ(listener.Connections(), 0) << "the update check asked the per-user address";

    // A sign-in sends the ID and the password digest: to the default address, which fails, and
    // the offline sign-in finds no saved account.
    Press(window, kSignInButton);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = ShownWindowOf(running.Id(), L"#32770", L"로그인")) != nullptr; }, 30s));
    ::SendMessageW(::GetDlgItem(dialog, kIdEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"demo"));
    ::SendMessageW(::GetDlgItem(dialog, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"glyphard"));
    Press(dialog, kSignInDialogButton);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = ShownWindowOf(running.Id(), L"#32770", L"정보")) != nullptr; }, 60s))
        << "the sign-in did not end in the offline message";
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }, 20s));
    Press(dialog, kSignInDialogClose);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }, 20s));
    ASSERT_TRUE(Settled(window));

    EXPECT_EQ(listener.Connections(), 0) << "the program connected to the per-user address";
    ::PostMessageW(window, WM_CLOSE, 1, 0);
    EXPECT_TRUE(running.Ended(30s)) << running.Describe();
    EXPECT_EQ(listener.Connections(), 0) << "the program connected to the per-user address at its close";
}

}  // namespace

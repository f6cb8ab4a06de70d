// The first seconds of the real Glyphard.exe: a button pressed the moment the window shows is
// not lost, whatever the start is still doing (the buttons' pictures taking their places, the
// library loading, the web page being made). Each press is a click posted to the button, as the
// mouse would bring it; every wait is bounded.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/AppTestSupport.h"

namespace {

using namespace app_test;

constexpr int kSignInButton = 1060;
constexpr int kSignInDialogClose = 1060;  // the sign-in dialog's own close button
constexpr int kFontsTab = 1112;
constexpr int kFontList = 1002;
constexpr int kGroupTree = 1031;
constexpr int kStarts = 3;

void Click(HWND control) {
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

class FirstSecondsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WriteMachineValue(L"First2", L"No");  // no tutorial over the window
        WriteMachineValue(L"AutoLogin", L"0");
        // A service nothing answers at: the sign-in dialog opens all the same.
        WriteMachineValue(L"GlyphardURL", L"http://127.0.0.1:9");
        WriteConfig("Log=1\r\n");
    }
};

TEST_F(FirstSecondsTest, TheSignInButtonPressedAsTheWindowShowsOpensTheSignInDialog) {
    for (int start = 0; start < kStarts; ++start) {
        RunningProgram running(program, L"", folder.wstring());
        ASSERT_TRUE(running.Started());
        const HWND window = running.WaitForShownMainWindow(60s);
        ASSERT_NE(window, nullptr) << running.Describe();
        Click(::GetDlgItem(window, kSignInButton));

        HWND dialog = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (dialog = ShownWindowOf(running.Id(), L"#32770", L"로그인")) != nullptr; }, 30s))
            << "start " << start << ": no sign-in dialog; " << running.Describe();
        if (dialog != nullptr) {
            EXPECT_EQ(::GetWindow(dialog, GW_OWNER), window) << "start " << start;
            Click(::GetDlgItem(dialog, kSignInDialogClose));
            EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }, 20s)) << "start " << start;
        }
        ::PostMessageW(window, WM_CLOSE, 1, 0);
        EXPECT_TRUE(running.Ended(20s)) << "start " << start;
    }
}

TEST_F(FirstSecondsTest, TheFontsTabPressedAsTheWindowShowsOpensTheFontPage) {
    for (int start = 0; start < kStarts; ++start) {
        RunningProgram running(program, L"", folder.wstring());
        ASSERT_TRUE(running.Started());
        const HWND window = running.WaitForShownMainWindow(60s);
        ASSERT_NE(window, nullptr) << running.Describe();
        Click(::GetDlgItem(window, kFontsTab));

        EXPECT_TRUE(WaitFor([&] { return ControlShown(window, kFontList) && ControlShown(window, kGroupTree); }, 30s))
            << "start " << start << ": the font page did not open";
        EXPECT_FALSE(ControlShown(window, 1120)) << "start " << start << ": the home page's links still show";
        EXPECT_TRUE(Settled(window));
        EXPECT_TRUE(ControlShown(window, kFontList)) << "start " << start << ": the start went back to another page";
        ::PostMessageW(window, WM_CLOSE, 1, 0);
        EXPECT_TRUE(running.Ended(20s)) << "start " << start;
    }
}

}  // namespace

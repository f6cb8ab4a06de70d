// The settings dialog of the real program under Wine: each box changes "Config.cfg" at once, and
// only "AutoStart" touches the start-with-Windows entry, whose Run value is the quoted path of
// the running copy (its folder has a space) and is rewritten at every start.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/AppTestSupport.h"
#include "Glyphard/res/resource.h"

namespace {

using namespace app_test;

constexpr wchar_t kRunKey[] = L"software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kMissing[] = L"<missing>";

std::wstring ReadRun(HKEY root) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    if (::RegGetValueW(root, kRunKey, L"Glyphard", RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return kMissing;
    return data;
}

void WriteRun(const std::wstring& value) {
    ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, L"Glyphard", REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

class SettingsDialogTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        if (HasFatalFailure()) return;
        WriteMachineValue(L"First2", L"No");
        ClearRun();
    }
    void TearDown() override {
        ClearRun();
        ProgramFolderTest::TearDown();
    }
    static void ClearRun() {
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, L"Glyphard");
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Glyphard");
    }

    int ConfigValue(const wchar_t* key) const {
        return static_cast<int>(
            ::GetPrivateProfileIntW(L"General", key, -1, (folder / L"Config.cfg").wstring().c_str()));
    }
    std::wstring Quoted() const { return L"\"" + program + L"\""; }

    HWND OpenSettings(const RunningProgram& running, HWND window) const {
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_SETTINGS, BN_CLICKED), 0);
        HWND dialog = nullptr;
        WaitFor([&] { return (dialog = ShownWindowOf(running.Id(), L"#32770", L"환경 설정")) != nullptr; }, 30s);
        return dialog;
    }
    static void Click(HWND dialog, int id) { ::PostMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
};

TEST_F(SettingsDialogTest, BoxesSaveAtOnceAndOnlyAutoStartTouchesTheRunValue) {
    WriteConfig("Log=1\r\nAutoStart=0\r\nAlwaysOnTop=0\r\nTrayStart=0\r\nFontPreview=1\r\nActiveType=1\r\n");
    RunningProgram running(program, L"noupdate", folder.wstring());
    HWND window = running.WaitForShownMainWindow(60s);
    ASSERT_NE(window, nullptr) << running.Describe();
    ASSERT_TRUE(Settled(window));
    EXPECT_EQ(ReadRun(HKEY_LOCAL_MACHINE), kMissing) << "AutoStart 0 writes no entry at start";

    HWND dialog = OpenSettings(running, window);
    ASSERT_NE(dialog, nullptr);
    // The boxes show the options; the type box exists but is never shown.
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CONFIG_AUTO_START), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CONFIG_ALWAYS_ON_TOP), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CONFIG_FONT_PREVIEW), BST_CHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_CONFIG_ACTIVE_TYPE), BST_CHECKED);
    EXPECT_FALSE(ControlShown(dialog, IDC_CONFIG_ACTIVE_TYPE));
    for (int id : {IDC_CONFIG_ALWAYS_ON_TOP, IDC_CONFIG_AUTO_START, IDC_CONFIG_TRAY_START, IDC_CONFIG_FONT_PREVIEW}) {
        EXPECT_TRUE(ControlShown(dialog, id)) << id;
    }

    Click(dialog, IDC_CONFIG_AUTO_START);
    ASSERT_TRUE(WaitFor([&] { return ReadRun(HKEY_LOCAL_MACHINE) == Quoted(); }, 30s))
        << testing::PrintToString(ReadRun(HKEY_LOCAL_MACHINE));
    EXPECT_EQ(ConfigValue(L"AutoStart"), 1);

    // A value the program did not write now stays as it is while other boxes change.
    const std::wstring planted = L"\"C:\\planted\\Glyphard.exe\"";
    WriteRun(planted);
    struct Case {
        int id;
        const wchar_t* key;
        int after;
    };
    for (const Case& box : {Case{IDC_CONFIG_ALWAYS_ON_TOP, L"AlwaysOnTop", 1}, Case{IDC_CONFIG_TRAY_START, L"TrayStart", 1},
                            Case{IDC_CONFIG_FONT_PREVIEW, L"FontPreview", 0}}) {
        Click(dialog, box.id);
        EXPECT_TRUE(WaitFor([&] { return ConfigValue(box.key) == box.after; }, 30s)) << testing::PrintToString(box.key);
        ASSERT_TRUE(Settled(dialog));
        EXPECT_EQ(::IsDlgButtonChecked(dialog, box.id), box.after == 1 ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(ReadRun(HKEY_LOCAL_MACHINE), planted) << testing::PrintToString(box.key);
    }
    EXPECT_EQ(ConfigValue(L"AutoStart"), 1);
    EXPECT_EQ(ConfigValue(L"ActiveType"), 1) << "the hidden option keeps its stored value";

    // Unticking removes the value, also from the user's key the write may have fallen back to.
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Glyphard", REG_SZ, planted.c_str(),
                      static_cast<DWORD>((planted.size() + 1) * sizeof(wchar_t)));
    Click(dialog, IDC_CONFIG_AUTO_START);
    EXPECT_TRUE(WaitFor([&] { return ReadRun(HKEY_LOCAL_MACHINE) == kMissing; }, 30s));
    EXPECT_EQ(ReadRun(HKEY_CURRENT_USER), kMissing);
    EXPECT_EQ(ConfigValue(L"AutoStart"), 0);

    Click(dialog, IDC_CONFIG_CLOSE);
    EXPECT_TRUE(WaitFor([&] { return ShownWindowOf(running.Id(), L"#32770", L"환경 설정") == nullptr; }, 30s));
    // The window follows the option once the dialog has closed.
    EXPECT_TRUE(WaitFor([&] { return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }, 30s));
    EXPECT_EQ(LogBytes().find("AddTask"), std::string::npos) << LogBytes();
}

// The program folder moved: the next start writes the Run value with the new place.
TEST_F(SettingsDialogTest, AStartFromAnotherFolderRewritesTheRunValue) {
    WriteConfig("Log=1\r\nAutoStart=1\r\n");
    WriteRun(L"\"C:\\old place\\Glyphard.exe\"");
    RunningProgram running(program, L"noupdate", folder.wstring());
    ASSERT_NE(running.WaitForShownMainWindow(60s), nullptr) << running.Describe();
    EXPECT_TRUE(WaitFor([&] { return ReadRun(HKEY_LOCAL_MACHINE) == Quoted(); }, 30s))
        << testing::PrintToString(ReadRun(HKEY_LOCAL_MACHINE));
    EXPECT_NE(program.find(L' '), std::wstring::npos) << "the test folder's path holds a space";
}

}  // namespace

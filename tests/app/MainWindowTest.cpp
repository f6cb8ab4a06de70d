// The main window of the real Glyphard.exe: its first start, its pages, its notification-area
// icon and menu, the close question, hiding, the keys it ignores, a start into the tray and the
// end of the Windows session. Controls are found by identifier, messages and clicks are sent,
// and what the window shows is read back; every wait is bounded.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/app/AppTestSupport.h"
#include "Glyphard/library/LibraryFolders.h"

using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;

namespace {

using namespace app_test;

constexpr int kTabs[] = {1111, 1112, 1113, 1114};
constexpr UINT kTrayMessage = WM_USER + 1;
const wchar_t kQuestion[] = L"Glyphard 종료시 등록된 폰트가 해제 됩니다.\r\n\r\n종료하시겠습니까?";

// Controls that belong to one page only; header and footer show on every page.
const std::set<int> kPageControls[] = {
    {1120, 1121, 1122, 1123},                                                  // home (web page 1016 when online)
    {1002, 1031, 1023, 1025, 1076, 1068, 1110, 1116, 1118, 1119, 1127, 1129, 1130},  // fonts
    {1007, 1070},                                                              // packages
    {1120, 1121, 1122, 1123},                                                  // questions (web page 1026)
};
constexpr int kEveryPage[] = {1060, 1105, 1106, 1107, 1108, 1109, 1111, 1112, 1113, 1114, 1115, 1100, 1103, 1128};

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsHidden(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

void RemoveFolder(const std::wstring& path) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path), ignored);
}

// The exit question of `process`, once it is shown.
HWND WaitForQuestion(DWORD process) {
    HWND box = nullptr;
    WaitFor([&] { return (box = ShownWindowOf(process, L"#32770", L"확인")) != nullptr; }, 20s);
    return box;
}

std::wstring QuestionText(HWND box) {
    // The message box's text is its static control 0xFFFF.
    wchar_t text[256] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 256);
    return text;
}

// The tutorial: a skinned dialog owned by the main window.
HWND WaitForTutorial(DWORD process, HWND mainWindow) {
    HWND tutorial = nullptr;
    WaitFor(
        [&] {
            for (auto [window, owner] : TopLevelWindows(L"#32770")) {
                if (owner == process && window != mainWindow && ::IsWindowVisible(window) &&
                    ::GetWindow(window, GW_OWNER) == mainWindow && TextOf(window).empty()) {
                    tutorial = window;
                }
            }
            return tutorial != nullptr;
        },
        20s);
    return tutorial;
}

// The open pop-up menu of `process`.
HWND WaitForMenu(DWORD process) {
    HWND menu = nullptr;
    WaitFor([&] { return (menu = ShownWindowOf(process, L"#32768")) != nullptr; }, 20s);
    return menu;
}

void PostKey(HWND window, UINT key) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, 1u | (1u << 30) | (1u << 31));
}

// Opens the icon's menu, chooses an item with `keys` and waits for `done`. Under Wine a menu
// opened for a window that is not in the foreground can be cancelled by the window manager
// before it takes a key; as a user would, the icon is clicked again while no menu is open.
bool ChooseFromIconMenu(HWND window, DWORD process, std::initializer_list<UINT> keys,
                        const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 40s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ShownWindowOf(process, L"#32768") == nullptr) {
            ::PostMessageW(window, kTrayMessage, 176, WM_RBUTTONUP);
        }
        HWND menu = nullptr;
        if (!WaitFor([&] { return (menu = ShownWindowOf(process, L"#32768")) != nullptr; }, 10s)) continue;
        for (UINT key : keys) PostKey(menu, key);
        if (WaitFor([&] { return done() && ShownWindowOf(process, L"#32768") == nullptr; }, 10s)) return true;
    }
    return false;
}

class MainWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        WriteMachineValue(L"First2", L"No");
        WriteConfig("Log=1\r\n");
    }

    // Starts the program and waits for its shown main window.
    HWND Start(RunningProgram& running) {
        if (!running.Started()) return nullptr;
        return running.WaitForShownMainWindow(30s);
    }
};

TEST_F(MainWindowTest, FirstStartMakesItsFoldersTurnsAutomaticSignInOffAndShowsTheTutorial) {
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
    WriteMachineValue(L"AutoLogin", L"1");  // a user who had automatic sign-in on
    const LibraryFolders library = MakeLibraryFolders(CommonAppData());
    for (const std::wstring& path : {library.packageBase, library.catalogueBase, library.oldCatalogueParent}) {
        RemoveFolder(path);
    }
    // An earlier version's catalogue store, moved into place once.
    std::filesystem::create_directories(std::filesystem::path(library.oldCatalogueStore));
    std::ofstream(std::filesystem::path(library.oldCatalogueStore) / "kept.tmp", std::ios::binary) << "font";

    RunningProgram running(program, L"", folder.wstring());
    const HWND window = Start(running);
    ASSERT_NE(window, nullptr) << running.Describe();
    EXPECT_EQ(ClassOf(window), L"__H_Glyphard__");
    EXPECT_EQ(TextOf(window), L"Glyphard");

    EXPECT_TRUE(IsFolder((folder / "update").wstring()));
    EXPECT_TRUE(IsFolder(library.packageBase) && IsHidden(library.packageBase));
    EXPECT_TRUE(IsFolder(library.packageStore));
    EXPECT_TRUE(IsFolder(library.catalogueStore));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(library.catalogueStore) / "kept.tmp"));
    EXPECT_FALSE(IsFolder(library.oldCatalogueParent));
    EXPECT_TRUE(IsFolder(library.downloadFolder));
    EXPECT_EQ(ReadMachineValue(L"First2"), L"No");
    EXPECT_EQ(ReadMachineValue(L"AutoLogin"), L"0");

    // The log: its first line, the missing package document at start, and the library reload
    // the window posts itself.
    EXPECT_TRUE(WaitFor([&] { return LogBytes().find("Package.dat Not Found") != std::string::npos; }, 20s))
        << LogBytes();
    const std::string log = LogBytes();
    EXPECT_EQ(log.find("] GH \xBD\xC7\xC7\xE0 " + std::string(48, '-') + "\r\n"), 20u) << log;
    EXPECT_NE(log.find("[CPackage::SetPackageFile] Package Not Installed"), std::string::npos) << log;

    // The first start shows the page's tutorial over the window; a click closes it.
    const HWND tutorial = WaitForTutorial(running.Id(), window);
    ASSERT_NE(tutorial, nullptr) << "no tutorial on the first start";
    ::PostMessageW(tutorial, WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(tutorial); }, 20s));
    EXPECT_TRUE(::IsWindowVisible(window));

    ::PostMessageW(window, WM_CLOSE, 1, 0);
    EXPECT_TRUE(running.Ended(20s));
}

TEST_F(MainWindowTest, EachTabShowsExactlyItsPagesControls) {
    RunningProgram running(program, L"", folder.wstring());
    const HWND window = Start(running);
    ASSERT_NE(window, nullptr) << running.Describe();

    std::set<int> pageOnly;
    for (const auto& controls : kPageControls) pageOnly.insert(controls.begin(), controls.end());
    pageOnly.insert({1016, 1026, 1019});

    for (int page : {1, 2, 3, 0, 1}) {
        ::SendMessageW(::GetDlgItem(window, kTabs[page]), BM_CLICK, 0, 0);
        ASSERT_TRUE(Settled(window));
        for (int id : pageOnly) {
            const bool expected = kPageControls[page].count(id) != 0;
            if (id == 1016 || id == 1026) {
                // A web page shows on its own page only, and only online.
                if (id != (page == 0 ? 1016 : page == 3 ? 1026 : 0)) {
                    EXPECT_FALSE(ControlShown(window, id)) << id;
                }
                continue;
            }
            EXPECT_EQ(ControlShown(window, id), expected) << "control " << id << " on page " << page;
        }
        for (int id : kEveryPage) EXPECT_TRUE(ControlShown(window, id)) << "control " << id << " on page " << page;
    }
    ::PostMessageW(window, WM_CLOSE, 1, 0);
    EXPECT_TRUE(running.Ended(20s));
}

TEST_F(MainWindowTest, TrayIconMenuHidesShowsAndExitsAfterTheQuestion) {
    RunningProgram running(program, L"", folder.wstring());
    const HWND window = Start(running);
    ASSERT_NE(window, nullptr) << running.Describe();
    ASSERT_TRUE(WaitFor([&] { return TrayIconPresent(window); }, 20s)) << "no notification-area icon";

    // The menu opens on the icon's right button: show, hide, a line, exit.
    ::PostMessageW(window, kTrayMessage, 176, WM_RBUTTONUP);
    HWND menu = WaitForMenu(running.Id());
    ASSERT_NE(menu, nullptr) << "the icon's menu did not open";
    // Its items, read from the program's menu resource (menus do not cross processes under Wine).
    {
        winkit::LibraryHandle image(::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(image);
        const HMENU resource = ::LoadMenuW(image.get(), MAKEINTRESOURCEW(176));
        ASSERT_NE(resource, nullptr);
        const HMENU items = ::GetSubMenu(resource, 0);
        ASSERT_EQ(::GetMenuItemCount(items), 4);
        const UINT ids[] = {32777, 32776, 0, 32775};
        const wchar_t* texts[] = {L"보이기", L"숨기기", L"", L"종료"};
        for (int i = 0; i < 4; ++i) {
            wchar_t text[32] = {};
            ::GetMenuStringW(items, static_cast<UINT>(i), text, 32, MF_BYPOSITION);
            EXPECT_EQ(::GetMenuItemID(items, i), ids[i]);
            EXPECT_EQ(std::wstring(text), texts[i]);
        }
        ::DestroyMenu(resource);
    }
    // Hide, chosen with the keyboard as a user would.
    const auto hidden = [&] { return !::IsWindowVisible(window); };
    const auto shown = [&] { return ::IsWindowVisible(window) != FALSE; };
    // The menu opened above is still open and takes the keys.
    EXPECT_TRUE(ChooseFromIconMenu(window, running.Id(), {VK_DOWN, VK_DOWN, VK_RETURN}, hidden)) << "hide from the menu";
    EXPECT_TRUE(TrayIconPresent(window));

    // A double click on the icon shows the window again.
    ::PostMessageW(window, kTrayMessage, 176, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitFor(shown, 20s)) << "show from the icon";

    // Hide from the menu again, then show from the menu: its first item.
    EXPECT_TRUE(ChooseFromIconMenu(window, running.Id(), {VK_DOWN, VK_DOWN, VK_RETURN}, hidden));
    EXPECT_TRUE(ChooseFromIconMenu(window, running.Id(), {VK_DOWN, VK_RETURN}, shown)) << "show from the menu";

    // Exit: the last item asks the question; Yes ends the program after saving the settings.
    EXPECT_EQ(ReadMachineValue(L"AppPath"), L"<missing>");
    EXPECT_TRUE(ChooseFromIconMenu(window, running.Id(), {VK_UP, VK_RETURN},
                                   [&] { return ShownWindowOf(running.Id(), L"#32770", L"확인") != nullptr; }));
    const HWND box = WaitForQuestion(running.Id());
    ASSERT_NE(box, nullptr) << "exit from the menu asked nothing";
    EXPECT_EQ(QuestionText(box), kQuestion);
    ::PostMessageW(box, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(running.Ended(30s)) << "Yes did not end the program";
    EXPECT_EQ(running.ExitCode(), 0u);
    EXPECT_EQ(ReadMachineValue(L"AppPath"), folder.wstring());
    EXPECT_EQ(ReadMachineValue(L"BMP_CRATE"), L"No");
    EXPECT_NE(LogBytes().find("[CGlyphardDlg::OnClose] GH Exited"), std::string::npos) << LogBytes();
    EXPECT_FALSE(TrayIconPresent(window));
}

TEST_F(MainWindowTest, CloseButtonAsksAndNoKeepsTheWindow) {
    RunningProgram running(program, L"", folder.wstring());
    const HWND window = Start(running);
    ASSERT_NE(window, nullptr) << running.Describe();

    // Posted: the click waits inside the question until it is answered.
    ::PostMessageW(::GetDlgItem(window, 1109), BM_CLICK, 0, 0);
    const HWND box = WaitForQuestion(running.Id());
    ASSERT_NE(box, nullptr) << "button 1109 asked nothing";
    EXPECT_EQ(QuestionText(box), kQuestion);
    ::PostMessageW(box, WM_COMMAND, IDNO, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }, 20s));
    ASSERT_TRUE(Settled(window));
    EXPECT_FALSE(running.Ended(0ms));
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_TRUE(TrayIconPresent(window));
    EXPECT_EQ(ReadMachineValue(L"AppPath"), L"<missing>") << "No saved the settings";

    // The same button again, answered Yes.
    ::PostMessageW(::GetDlgItem(window, 1109), BM_CLICK, 0, 0);
    const HWND again = WaitForQuestion(running.Id());
    ASSERT_NE(again, nullptr);
    ::PostMessageW(again, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(running.Ended(30s));
    EXPECT_EQ(ReadMachineValue(L"AppPath"), folder.wstring());
}

TEST_F(MainWindowTest, CloseCommandOnlyHidesAndASecondStartShowsTheWindowAgain) {
    RunningProgram running(program, L"", folder.wstring());
    const HWND window = Start(running);
    ASSERT_NE(window, nullptr) << running.Describe();
    ASSERT_TRUE(WaitFor([&] { return TrayIconPresent(window); }, 20s));

    ::SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(window); }, 20s));
    EXPECT_FALSE(ShownWindowOf(running.Id(), L"#32770", L"확인")) << "SC_CLOSE asked the exit question";
    EXPECT_FALSE(running.Ended(0ms));
    EXPECT_TRUE(TrayIconPresent(window));

    RunningProgram second(program, L"", folder.wstring());
    ASSERT_TRUE(second.Ended(30s)) << "the second copy keeps running";
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(window) != FALSE; }, 20s));
    ::PostMessageW(window, WM_CLOSE, 1, 0);
    EXPECT_TRUE(running.Ended(20s));
}

TEST_F(MainWindowTest, EscapeEnterOutsideTheEditsAndAltF4DoNothing) {
    RunningProgram running(program, L"", folder.wstring());
    const HWND window = Start(running);
    ASSERT_NE(window, nullptr) << running.Describe();
    ::SendMessageW(::GetDlgItem(window, 1112), BM_CLICK, 0, 0);
    const HWND tree = ::GetDlgItem(window, 1031);

    PostKey(window, VK_ESCAPE);
    PostKey(tree, VK_ESCAPE);
    PostKey(tree, VK_RETURN);
    PostKey(::GetDlgItem(window, 1023), VK_RETURN);
    const LPARAM altDown = 1 | (1 << 29);
    ::PostMessageW(window, WM_SYSKEYDOWN, VK_F4, altDown);
    ::PostMessageW(tree, WM_SYSKEYDOWN, VK_F4, altDown);
    // Handled after the keys: the packages page comes up; then, after anything the keys' handling
    // posted in turn (a close command), the questions page.
    ::PostMessageW(::GetDlgItem(window, 1113), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return ControlShown(window, 1007); }, 20s));
    ::PostMessageW(::GetDlgItem(window, 1114), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return ControlShown(window, 1120); }, 20s));
    ASSERT_TRUE(Settled(window));

    EXPECT_FALSE(running.Ended(0ms));
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_FALSE(ShownWindowOf(running.Id(), L"#32770", L"확인"));
    ::PostMessageW(window, WM_CLOSE, 1, 0);
    EXPECT_TRUE(running.Ended(20s));
}

TEST_F(MainWindowTest, TrayStartStartsMinimisedAndTheIconShowsTheWindow) {
    WriteConfig("Log=1\r\nTrayStart=1\r\n");
    RunningProgram running(program, L"", folder.wstring());
    ASSERT_TRUE(running.Started());
    const HWND window = running.WaitForMainWindow(30s, false);
    ASSERT_NE(window, nullptr) << running.Describe();
    ASSERT_TRUE(WaitFor([&] { return TrayIconPresent(window); }, 30s)) << "no icon to reach the window by";
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_TRUE(::IsIconic(window));

    ::PostMessageW(window, kTrayMessage, 176, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(window) != FALSE; }, 20s));
    EXPECT_FALSE(::IsIconic(window));
    ::PostMessageW(window, WM_CLOSE, 1, 0);
    EXPECT_TRUE(running.Ended(20s));
}

TEST_F(MainWindowTest, EndOfSessionAsksNothingSavesNothingAndRemovesTheIcon) {
    RunningProgram running(program, L"", folder.wstring());
    const HWND window = Start(running);
    ASSERT_NE(window, nullptr) << running.Describe();
    ASSERT_TRUE(WaitFor([&] { return TrayIconPresent(window); }, 20s));

    DWORD_PTR answer = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    ASSERT_TRUE(::SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000, &answer));
    EXPECT_FALSE(ShownWindowOf(running.Id(), L"#32770", L"확인"));
    EXPECT_FALSE(TrayIconPresent(window));
    EXPECT_EQ(ReadMachineValue(L"AppPath"), L"<missing>") << "the end of the session saved the settings";
}

}  // namespace

// The real Glyphard.exe with a generated library of 100,000 fonts: the window stays usable. A
// typed search and a ticked package are each answered within the test's deadline, and the window
// answers between them; a close while the library is still being read ends the program at once
// and leaves the package document as it was. Every wait polls for a state with a deadline; how fast is the benchmarks'
// business (startup_to_ready_100k, search_100k).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tools/large-library/LargeLibrary.h"
#include "tests/browser/RemoteControls.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/LibraryFolders.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"

using glyphard::library::CPackage;
using glyphard::library::StoredFileAlternativeName;
using glyphard::library::Win32LibraryFolderSystem;

using common::JoinPath;

namespace {

using namespace app_test;
using browser_test::RemoteControls;

constexpr int kFontList = 1002;
constexpr int kSearchText = 1025;
constexpr int kSearchButton = 1116;
constexpr int kGroupTree = 1031;
constexpr int kFontsTab = 1112;
constexpr wchar_t kPackages[] = L"패키지 폰트";

class LargeLibraryTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        Win32LibraryFolderSystem system;
        library.InitFolders(system);
        WriteMachineValue(L"First2", L"No");
        WriteMachineValue(L"UpdateYN", L"No");
        WriteMachineValue(L"AutoLogin", L"0");
        for (const wchar_t* name : {L"GlyphardURL", L"UpdateURL", L"FontFileURL"}) {
            WriteMachineValue(name, L"http://127.0.0.1:9/");  // nothing answers: no start waits on a network
        }
        WriteConfig("AutoStart=0\r\n");
        shape.prefix = L"Large" + std::to_wstring(::GetCurrentProcessId()) + L"_";
        ASSERT_TRUE(WriteLargePackageDocument((folder / L"Package.dat").wstring(), shape));
    }
    void TearDown() override {
        program.reset();
        for (const std::wstring& file : created) ::DeleteFileW(file.c_str());
        ProgramFolderTest::TearDown();
    }

    // The stored files of one package (links to one small font), as an installation leaves them.
    void StorePackage(int package) {
        const std::wstring source = HostPathForWine(GH_SMALL_FONT);
        for (int font = 0; font < shape.fontsPerPackage; ++font) {
            const std::wstring file = LargeFontFileName(shape, package, font);
            const std::wstring stored = JoinPath(library.Folders().packageStore, StoredFileAlternativeName(file));
            if (!::CreateHardLinkW(stored.c_str(), source.c_str(), nullptr)) ::CopyFileW(source.c_str(), stored.c_str(), FALSE);
            created.push_back(stored);
            created.push_back(JoinPath(library.Folders().packageBase, file));
        }
    }
    bool Checked(const std::wstring& package) {
        HTREEITEM item = remote->Find(tree, kPackages, package);
        return item != nullptr && remote->TreeChecked(tree, item);
    }
    void Click(HWND control, POINT at) {
        ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ::PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }

    LargeLibraryShape shape;
    CPackage library;
    std::vector<std::wstring> created;
    std::unique_ptr<RunningProgram> program;
    std::unique_ptr<RemoteControls> remote;
    HWND window = nullptr;
    HWND tree = nullptr;
    HWND list = nullptr;
};

TEST_F(LargeLibraryTest, SearchAndTickAreAnsweredWithAHundredThousandFonts) {
    StorePackage(0);
    program = std::make_unique<RunningProgram>((folder / L"Glyphard.exe").wstring(), L"", folder.wstring());
    ASSERT_TRUE(program->Started());
    window = program->WaitForShownMainWindow(120s);
    ASSERT_NE(window, nullptr) << program->Describe();
    remote = std::make_unique<RemoteControls>(program->Id());
    ASSERT_TRUE(remote->Ready());
    tree = ::GetDlgItem(window, kGroupTree);
    list = ::GetDlgItem(window, kFontList);
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(kFontsTab, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, kFontsTab)));
    const std::wstring last = LargePackageName(PackageCount(shape) - 1);
    ASSERT_TRUE(WaitFor([&] { return remote->Find(tree, kPackages, last) != nullptr; }, 120s)) << "the tree never held every package";
    ASSERT_TRUE(Settled(window));

    // Typed, as keys reach the search box once a click gave it the focus (which takes its
    // placeholder away), and sent with the search button.
    HWND search = ::GetDlgItem(window, kSearchText);
    auto searchText = [&] {  // an edit of another process answers WM_GETTEXT, not GetWindowText
        wchar_t buffer[32] = {};
        ::SendMessageW(search, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(buffer));
        return std::wstring(buffer);
    };
    ::SetForegroundWindow(window);
    Click(search, POINT{4, 4});
    ASSERT_TRUE(WaitFor([&] { return searchText().empty(); }, 20s)) << "the search box kept its placeholder";
    for (wchar_t key : std::wstring(L"gothic")) ::PostMessageW(search, WM_CHAR, key, 1);
    ASSERT_TRUE(WaitFor([&] { return searchText() == L"gothic"; }, 20s));
    ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(kSearchButton, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, kSearchButton)));
    const int gothics = shape.fonts / 10;
    ASSERT_TRUE(WaitFor([&] { return remote->Rows(list) == gothics; }, 60s)) << remote->Rows(list) << " rows";
    EXPECT_NE(remote->ListText(list, 0, 1).find(L"Gothic"), std::wstring::npos);
    ASSERT_TRUE(Settled(window));

    // The first package ticked in the tree: every font of it switched on.
    const std::wstring first = LargePackageName(0);
    HTREEITEM item = remote->Find(tree, kPackages, first);
    ASSERT_NE(item, nullptr);
    const RECT label = remote->TreeLabel(tree, item);
    Click(tree, POINT{label.left - 8, (label.top + label.bottom) / 2});
    ASSERT_TRUE(WaitFor([&] { return Checked(first); }, 60s));
    ASSERT_TRUE(WaitFor([&] {
        for (int font = 0; font < shape.fontsPerPackage; ++font) {
            const DWORD attributes = ::GetFileAttributesW(JoinPath(library.Folders().packageBase, LargeFontFileName(shape, 0, font)).c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES) return false;
        }
        return true;
    }, 60s)) << "not every registered copy of the ticked package was made";
    EXPECT_FALSE(Checked(LargePackageName(1)));
    ASSERT_TRUE(Settled(window));
}

// The package document is read on a thread for seconds; the window answers and can be closed
// meanwhile (in practice the close arrives while the read runs: the window shows long before).
TEST_F(LargeLibraryTest, ACloseWhileTheLibraryIsReadEndsTheProgramAndKeepsTheDocument) {
    auto bytes = [&] {
        std::ifstream file(folder / L"Package.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string before = bytes();
    program = std::make_unique<RunningProgram>((folder / L"Glyphard.exe").wstring(), L"", folder.wstring());
    ASSERT_TRUE(program->Started());
    window = program->WaitForShownMainWindow(120s);
    ASSERT_NE(window, nullptr) << program->Describe();
    ASSERT_TRUE(Settled(window));
    ::PostMessageW(window, WM_CLOSE, 1, 0);  // a close that asks nothing
    ASSERT_TRUE(program->Ended(120s)) << program->Describe();
    EXPECT_EQ(program->ExitCode(), 0u);
    EXPECT_TRUE(bytes() == before) << "the package document changed";
}

}  // namespace

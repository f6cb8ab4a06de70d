// Packages through the real Glyphard.exe: a package named on the command line installed through
// its dialogs, a package opened while the program runs, and the removal from the package page. The test
// drives the program's windows from outside, as a user would, and reads back the list, the
// document and the folders; every wait is bounded.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/app/AppTestSupport.h"
#include "tests/packages/PackageFixture.h"
#include "tests/support/SystemFontsValue.h"
#include "common/codec/StoredDocument.h"
#include "Glyphard/library/LibraryFolders.h"

using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;

using common::XML_Load;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;

namespace {

using namespace app_test;
using package_test::PackageFixture;

constexpr int kPackageTab = 1113;
constexpr int kPackageList = 1007;
constexpr int kGroupTree = 1031;
constexpr int kRemoveButton = 1070;
constexpr int kOptionAll = 1082;
constexpr POINT kInstallButton{345, 343};
constexpr POINT kWebButton1{121, 343};
constexpr POINT kWebButton2{217, 343};
constexpr POINT kCloseBox{397, 24};

std::string HostFile(const char* hostPath) {
    std::ifstream file(std::filesystem::path(HostPathForWine(hostPath)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int TreeItemCount(HWND mainWindow) {
    return static_cast<int>(::SendMessageW(::GetDlgItem(mainWindow, kGroupTree), TVM_GETCOUNT, 0, 0));
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void PostClick(HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void PostPress(HWND window, POINT at) {
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// The text of a message box (its static control 0xFFFF).
std::wstring BoxText(HWND box) {
    wchar_t text[512] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 512);
    return text;
}

int RowCount(HWND mainWindow) {
    return static_cast<int>(::SendMessageW(::GetDlgItem(mainWindow, kPackageList), LVM_GETITEMCOUNT, 0, 0));
}

// The codes of the packages of the program's package document.
std::vector<std::wstring> SavedCodes(const std::filesystem::path& folder) {
    std::vector<std::wstring> codes;
    XmlNode root;
    if (!XML_Load((folder / L"Package.dat").wstring(), root)) return codes;
    if (const XmlNode* list = XmlFindChild(&root, L"PackageList")) {
        for (const auto& package : list->children) codes.push_back(XmlGetChildValue(package.get(), L"PackageCode"));
    }
    return codes;
}

class PackagePageProgramTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        if (HasFatalFailure()) return;
        WriteMachineValue(L"First2", L"No");
        WriteConfig("Log=1\r\n");
        folders = MakeLibraryFolders(CommonAppData());
        for (const wchar_t* font : {L"alpha.ttf", L"beta.ttf", L"gamma.ttf"}) {
            ::DeleteFileW((folders.packageFallbackStore + L"\\" + font).c_str());
        }
    }

    // A window of the program with this class and title, once shown.
    HWND WaitForWindow(const RunningProgram& program, const wchar_t* title, const wchar_t* className = L"#32770") {
        HWND window = nullptr;
        WaitFor([&] { return (window = ShownWindowOf(program.Id(), className, title)) != nullptr; }, 30s);
        return window;
    }
    // A message box with this caption whose text contains `text`.
    HWND WaitForBox(const RunningProgram& program, const wchar_t* caption, const std::wstring& text) {
        HWND box = nullptr;
        WaitFor(
            [&] {
                box = ShownWindowOf(program.Id(), L"#32770", caption);
                return box != nullptr && BoxText(box).find(text) != std::wstring::npos;
            },
            30s);
        return box;
    }
    bool WaitUntilGone(HWND window) {
        return WaitFor([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, 30s);
    }

    LibraryFolders folders;
};

TEST_F(PackagePageProgramTest, InstalledFromTheArgumentAndFromASecondCopyThenRemovedFromThePackagePage) {
    // Real fonts, so the pass after the reload can register them.
    PackageFixture first;
    first.fonts = {{L"alpha.ttf", L"DejaVu Sans"}, {L"beta.ttf", L"DejaVu Sans Bold"}};
    first.archive = {{"alpha.ttf", HostFile(GH_FONT_DEJAVU_SANS)}, {"beta.ttf", HostFile(GH_FONT_DEJAVU_SANS_BOLD)}};
    ASSERT_FALSE((*first.archive)[0].second.empty());
    ASSERT_FALSE((*first.archive)[1].second.empty());
    const std::wstring firstFile = package_test::WritePackageFolder((folder / L"첫 패키지").wstring(), first);
    PackageFixture second;
    second.name = L"둘째 패키지";
    second.code = L"T200";
    second.fonts = {{L"gamma.ttf", L"Gamma"}};
    const std::wstring secondFile = package_test::WritePackageFolder((folder / L"둘째").wstring(), second);

    // The program side of a double-click on "Package.pck": "install" and the path.
    RunningProgram program(this->program, L"install \"" + firstFile + L"\"", folder.wstring());
    ASSERT_TRUE(program.Started());
    HWND mainWindow = program.WaitForShownMainWindow(30s);
    ASSERT_NE(mainWindow, nullptr) << program.Describe();

    HWND install = WaitForWindow(program, L"패키지 설치");
    ASSERT_NE(install, nullptr) << "the installation dialog did not open";
    EXPECT_EQ(::GetWindow(install, GW_OWNER), mainWindow);
    PostPress(install, kInstallButton);
    HWND licence = WaitForWindow(program, L"라이선스 동의");
    ASSERT_NE(licence, nullptr);
    PostClick(licence, IDOK);
    HWND options = WaitForWindow(program, L"폰트등록 옵션 선택");
    ASSERT_NE(options, nullptr);
    ::PostMessageW(::GetDlgItem(options, kOptionAll), BM_CLICK, 0, 0);
    PostClick(options, IDOK);
    ASSERT_TRUE(WaitUntilGone(install));

    // The reload lists the package on the package page and in the tree, and the pass after it
    // registers the fonts unpacked into the fallback store ("전체 선택").
    PostClick(mainWindow, kPackageTab);
    EXPECT_TRUE(WaitFor([&] { return RowCount(mainWindow) == 1; }, 30s)) << RowCount(mainWindow);
    EXPECT_EQ(SavedCodes(folder), (std::vector<std::wstring>{L"T100"}));
    EXPECT_TRUE(Exists(folders.packageFallbackStore + L"\\alpha.ttf"));
    EXPECT_TRUE(Exists(folders.packageFallbackStore + L"\\beta.ttf"));
    EXPECT_TRUE(WaitFor([&] { return Exists(folders.packageBase + L"\\alpha.ttf") &&
                                     Exists(folders.packageBase + L"\\beta.ttf"); }, 30s))
        << "the fonts were not registered after the reload";
    // The tree fills a share per message after the reload.
    int treeItems = 0;
    EXPECT_TRUE(WaitFor([&] { return (treeItems = TreeItemCount(mainWindow)) > 0; }, 30s)) << "the tree shows no package";

    // A package opened from Explorer while the program runs: the second copy hands the path to
    // the first and ends; the first asks in its dialog, and closing it changes nothing.
    {
        RunningProgram second(this->program, L"install \"" + secondFile + L"\"", folder.wstring());
        ASSERT_TRUE(second.Started());
        ASSERT_TRUE(second.Ended(20s)) << "the second copy waited on the first";
    }
    install = WaitForWindow(program, L"패키지 설치");
    ASSERT_NE(install, nullptr) << "the path handed over did not open the installation";
    PostPress(install, kCloseBox);
    ASSERT_TRUE(WaitUntilGone(install));
    ASSERT_TRUE(Settled(mainWindow));
    EXPECT_EQ(SavedCodes(folder), (std::vector<std::wstring>{L"T100"}));
    EXPECT_FALSE(Exists(folders.packageFallbackStore + L"\\gamma.ttf"));

    // Removal: without a selection the button says so; with the row selected the user is asked
    // and the package leaves the list, the document and the folders.
    PostClick(mainWindow, kRemoveButton);
    HWND box = WaitForBox(program, L"Glyphard", L"패키지를 선택하세요.");
    ASSERT_NE(box, nullptr);
    PostClick(box, IDOK);
    ASSERT_TRUE(WaitUntilGone(box));
    HWND list = ::GetDlgItem(mainWindow, kPackageList);
    ::PostMessageW(list, WM_KEYDOWN, VK_HOME, 1);
    ::PostMessageW(list, WM_KEYUP, VK_HOME, 1u | (1u << 30) | (1u << 31));
    ASSERT_TRUE(Settled(mainWindow));
    PostClick(mainWindow, kRemoveButton);
    box = WaitForBox(program, L"확인", L"'테스트 패키지' 패키지를 현재 PC에서 제거하시겠습니까?");
    ASSERT_NE(box, nullptr) << "the removal did not ask";
    PostClick(box, IDYES);
    box = WaitForBox(program, L"Glyphard", L"제거완료되었습니다.");
    ASSERT_NE(box, nullptr);
    PostClick(box, IDOK);
    ASSERT_TRUE(WaitUntilGone(box));
    ASSERT_TRUE(Settled(mainWindow));
    EXPECT_EQ(RowCount(mainWindow), 0);
    EXPECT_TRUE(WaitFor([&] { return TreeItemCount(mainWindow) < treeItems; }, 30s))
        << "the tree still shows the removed package";
    EXPECT_EQ(SavedCodes(folder), std::vector<std::wstring>{});
    for (const std::wstring& store : {folders.packageFallbackStore, folders.packageBase}) {
        EXPECT_FALSE(Exists(store + L"\\alpha.ttf"));
        EXPECT_FALSE(Exists(store + L"\\beta.ttf"));
    }

    // A close with a non-zero close code asks nothing; the program takes its icon away.
    ::PostMessageW(mainWindow, WM_CLOSE, 1, 0);
    EXPECT_TRUE(program.Ended(20s)) << "the program did not end when closed";
}

// A package may list a file of the system's own fonts with the name of the system's value: the
// removal leaves that value, whose data is the bare file name as the system writes it, and takes
// only a value that holds the full path of our registered copy.
TEST_F(PackagePageProgramTest, ARemovalLeavesTheSystemsOwnFontsValues) {
    library_test::SaveDocument((folder / L"Package.dat").wstring(), LR"(<hanva><PackageList><Package>
<PackageName>시스템 글꼴 패키지</PackageName><PackageCode>M100</PackageCode><FontList>
<FontFile><ACTIVE>0</ACTIVE><FILENAME>malgun.ttf</FILENAME><FontName>Malgun Gothic (TrueType)</FontName></FontFile>
<FontFile><ACTIVE>0</ACTIVE><FILENAME>gh-test-ours.ttf</FILENAME><FontName>Gh Test Ours</FontName></FontFile>
</FontList></Package></PackageList></hanva>)");
    SystemFontsValue system(L"Malgun Gothic (TrueType)", L"malgun.ttf");
    SystemFontsValue ours(L"Gh Test Ours", folders.packageBase + L"\\gh-test-ours.ttf");

    RunningProgram program(this->program, L"", folder.wstring());
    ASSERT_TRUE(program.Started());
    HWND mainWindow = program.WaitForShownMainWindow(30s);
    ASSERT_NE(mainWindow, nullptr) << program.Describe();
    PostClick(mainWindow, kPackageTab);
    ASSERT_TRUE(WaitFor([&] { return RowCount(mainWindow) == 1; }, 30s)) << RowCount(mainWindow);
    HWND list = ::GetDlgItem(mainWindow, kPackageList);
    ::PostMessageW(list, WM_KEYDOWN, VK_HOME, 1);
    ::PostMessageW(list, WM_KEYUP, VK_HOME, 1u | (1u << 30) | (1u << 31));
    ASSERT_TRUE(Settled(mainWindow));
    PostClick(mainWindow, kRemoveButton);
    HWND box = WaitForBox(program, L"확인", L"'시스템 글꼴 패키지' 패키지를 현재 PC에서 제거하시겠습니까?");
    ASSERT_NE(box, nullptr) << "the removal did not ask";
    PostClick(box, IDYES);
    box = WaitForBox(program, L"Glyphard", L"제거완료되었습니다.");
    ASSERT_NE(box, nullptr);
    PostClick(box, IDOK);
    ASSERT_TRUE(WaitUntilGone(box));
    ASSERT_TRUE(Settled(mainWindow));

    EXPECT_EQ(SavedCodes(folder), std::vector<std::wstring>{});
    EXPECT_EQ(system.Data(), L"malgun.ttf");
    EXPECT_EQ(ours.Data(), L"");
    ::PostMessageW(mainWindow, WM_CLOSE, 1, 0);
    EXPECT_TRUE(program.Ended(20s)) << "the program did not end when closed";
}

// The installation dialog's web buttons open the maker's address with the program's rights: a
// value that names a program is replaced by the default and never started.
TEST_F(PackagePageProgramTest, AnAddressThatNamesAProgramIsNeverStarted) {
    const std::filesystem::path marker = folder / L"started.txt";
    const std::filesystem::path evil = folder / L"evil.bat";
    std::ofstream(evil, std::ios::binary) << "@echo started> \"" << marker.string() << "\"\r\n";
    WriteMachineValue(L"HanvaFontURL", evil.wstring());
    // The default address that takes its place goes to Wine's browser launcher: none here.
    constexpr wchar_t kWineBrowser[] = L"Software\\Wine\\WineBrowser";
    constexpr wchar_t kNoBrowser[] = L"glyphard-test-no-browser";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kWineBrowser, L"Browsers", REG_SZ, kNoBrowser, sizeof kNoBrowser);
    struct BrowserValue {
        const wchar_t* key;
        ~BrowserValue() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"Browsers"); }
    } removeAfterwards{kWineBrowser};
    const std::wstring file = package_test::WritePackageFolder((folder / L"pkg").wstring(), PackageFixture{});

    RunningProgram program(this->program, L"install \"" + file + L"\"", folder.wstring());
    ASSERT_TRUE(program.Started());
    HWND mainWindow = program.WaitForShownMainWindow(30s);
    ASSERT_NE(mainWindow, nullptr) << program.Describe();
    HWND install = WaitForWindow(program, L"패키지 설치");
    ASSERT_NE(install, nullptr) << "the installation dialog did not open";
    PostPress(install, kWebButton1);
    PostPress(install, kWebButton2);
    PostPress(install, kCloseBox);
    ASSERT_TRUE(WaitUntilGone(install));
    ASSERT_TRUE(Settled(mainWindow));

    EXPECT_NE(LogBytes().find("HanvaFontURL is not an http or https address"), std::string::npos) << LogBytes();
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the stored address was started";
    ::PostMessageW(mainWindow, WM_CLOSE, 1, 0);
    EXPECT_TRUE(program.Ended(20s)) << "the program did not end when closed";
}

}  // namespace

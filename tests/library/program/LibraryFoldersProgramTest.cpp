// Links a standard user planted where the library's folders go, against the real Glyphard.exe in
// a Wine prefix of its own (the all-users folder is the machine's): the start tells the user once
// and logs each refused folder, and while the user signs in, switches a catalogue package on,
// installs a package folder and removes it, nothing reaches what a link leads to and nothing
// there is moved or deleted. Under Wine a link is a Unix symbolic link, which Wine reports as a
// reparse point.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/support/FolderLinks.h"
#include "tests/packages/PackageFixture.h"
#include "tests/browser/RemoteControls.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/LibraryFolders.h"
#include "common/text/TextConversion.h"
#include "common/win32/FolderSecurity.h"
#include "common/xml/XmlNode.h"

using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;

using common::Cp949ToWide;
using common::DeleteTreeWithoutFollowing;
using common::JoinPath;
using common::WideToCp949;
using common::XML_Load;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;

using browser_test::RemoteControls;
using folder_links::FolderLink;

namespace {

using namespace app_test;

constexpr int kSignInButton = 1060;
constexpr int kCloseButton = 1109;
constexpr int kGroupTree = 1031;
constexpr int kPackagesTab = 1113;
constexpr int kPackageList = 1007;
constexpr int kRemovePackage = 1070;
constexpr int kIdEdit = 1002;
constexpr int kPasswordEdit = 1003;
constexpr int kSignInDialogButton = 1066;
constexpr int kStatusLine = 1128;
constexpr int kOptionAll = 1082;
constexpr wchar_t kSignedInStatus[] = L" demo 님이 로그인 하였습니다.";
constexpr wchar_t kNoticeStart[] = L"다른 사용자가 바꿀 수 있는 라이브러리 폴더가 있어";

using Field = std::wstring LibraryFolders::*;

struct LinkCase {
    const char* name;
    std::vector<Field> links;  // the library folders that are links; their parents are folders
    // The catalogue arrives through the download folder: without it there is nothing to switch on.
    bool catalogueArrives;
    // Its fonts have their folders, so the package switched on is registered.
    bool catalogueFontsRegister;
    // A package's fonts are unpacked into the fallback store below the package base.
    bool fontsUnpacked;
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }

std::wstring WithoutSeparator(std::wstring folder) {
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

std::wstring ServiceUrl() {
    wchar_t url[256] = {};
    ::GetEnvironmentVariableW(L"GH_SERVICE_URL", url, 256);
    return url;
}

std::wstring BoxText(HWND box) {
    wchar_t text[4096] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 4096);
    return text;
}

// Every file below a folder with its size and a digest of its bytes (short enough to print).
std::map<std::wstring, std::string> FilesBelow(const std::wstring& folder) {
    std::map<std::wstring, std::string> files;
    std::vector<std::wstring> pending{folder};
    while (!pending.empty()) {
        const std::wstring at = pending.back();
        pending.pop_back();
        WIN32_FIND_DATAW entry{};
        HANDLE find = ::FindFirstFileW(JoinPath(at, L"*").c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE) continue;
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = JoinPath(at, name);
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                pending.push_back(path);
                files[path.substr(folder.size())] = "<folder>";
            } else {
                std::string bytes;
                common::ReadWholeFile(path, bytes);
                files[path.substr(folder.size())] =
                    std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
            }
        } while (::FindNextFileW(find, &entry));
        ::FindClose(find);
    }
    return files;
}

class LibraryFoldersProgramTest : public ProgramFolderTest, public testing::WithParamInterface<LinkCase> {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(ServiceUrl().empty()) << "run through journey.sh";
        WriteMachineValue(L"First2", L"No");
        WriteMachineValue(L"AutoLogin", L"0");
        WriteMachineValue(L"GlyphardURL", ServiceUrl());
        WriteMachineValue(L"FontFileURL", ServiceUrl() + L"/files/");
        WriteConfig("Log=1\r\nAutoStart=0\r\n");
        folders = MakeLibraryFolders(CommonAppData());
        RemoveLibrary();

        // Each link leads to a folder of someone else's with a file in it (and the old store's
        // name below it, which an old catalogue parent would be searched for).
        for (std::size_t index = 0; index < GetParam().links.size(); ++index) {
            const std::wstring link = WithoutSeparator(folders.*GetParam().links[index]);
            const std::wstring target = JoinPath(Theirs(), std::to_wstring(index));
            ASSERT_EQ(::SHCreateDirectoryExW(nullptr, JoinPath(target, L"TTE").c_str(), nullptr), ERROR_SUCCESS);
            ASSERT_TRUE(common::WriteFileAtomic(JoinPath(target, L"theirs.ttf"), "their font"));
            ASSERT_TRUE(common::WriteFileAtomic(JoinPath(target, L"TTE\\theirs.tmp"), "their stored font"));
            const std::wstring parent = link.substr(0, link.rfind(L'\\'));
            ::SHCreateDirectoryExW(nullptr, parent.c_str(), nullptr);
            planted.push_back(std::make_unique<FolderLink>(link, target));
            ASSERT_TRUE(planted.back()->Made()) << testing::PrintToString(link);
        }
        before = FilesBelow(Theirs());
    }
    void TearDown() override {
        program.reset();
        planted.clear();
        RemoveLibrary();
        DeleteTreeWithoutFollowing(Theirs());
        ProgramFolderTest::TearDown();
    }
    void RemoveLibrary() {
        for (const std::wstring& folder : {folders.packageBase, folders.catalogueBase, folders.oldCatalogueParent}) {
            DeleteTreeWithoutFollowing(folder);
        }
    }
    static std::wstring Theirs() { return L"C:\\Theirs"; }

    void Press(int id, HWND in = nullptr) {
        HWND target = in != nullptr ? in : window;
        ::PostMessageW(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(target, id)));
    }
    HWND Shown(const wchar_t* title) const { return ShownWindowOf(program->Id(), L"#32770", title); }
    // A message box of the program with this caption, once its text contains `text`.
    HWND WaitForBox(const wchar_t* caption, const std::wstring& text) {
        HWND box = nullptr;
        WaitFor([&] { return (box = Shown(caption)) != nullptr && BoxText(box).find(text) != std::wstring::npos; }, 60s);
        return box;
    }
    bool CloseBox(HWND box) {
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return WaitFor([&] { return !::IsWindow(box); }, 30s);
    }
    std::wstring Log() const { return Cp949ToWide(LogBytes()); }
    std::size_t LogCount(const std::wstring& text) const {
        const std::wstring log = Log();
        std::size_t count = 0;
        for (std::size_t at = log.find(text); at != std::wstring::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }
    bool NoticeShown() const {
        HWND box = ShownWindowOf(program->Id(), L"#32770", L"Glyphard");
        return box != nullptr && BoxText(box).find(kNoticeStart) != std::wstring::npos;
    }
    std::wstring Status() const { return TextOf(::GetDlgItem(window, kStatusLine)); }

    LibraryFolders folders;
    std::vector<std::unique_ptr<FolderLink>> planted;
    std::map<std::wstring, std::string> before;
    std::unique_ptr<RunningProgram> program;
    std::unique_ptr<RemoteControls> remote;
    HWND window = nullptr;
};

TEST_P(LibraryFoldersProgramTest, ALinkAtALibraryFolderReceivesNothingAndLosesNothing) {
    const LinkCase& links = GetParam();
    ASSERT_FALSE(before.empty());
    package_test::PackageFixture package;
    const std::wstring packageFile = package_test::WritePackageFolder((folder / L"패키지").wstring(), package);

    program = std::make_unique<RunningProgram>((folder / L"Glyphard.exe").wstring(), L"", folder.wstring());
    ASSERT_TRUE(program->Started());
    window = program->WaitForShownMainWindow(120s);
    ASSERT_NE(window, nullptr) << program->Describe();
    remote = std::make_unique<RemoteControls>(program->Id());
    ASSERT_TRUE(remote->Ready());

    // Told once, with every refused folder; each one logged.
    HWND notice = WaitForBox(L"Glyphard", kNoticeStart);
    EXPECT_NE(notice, nullptr) << "the user was not told";
    const std::wstring told = notice != nullptr ? BoxText(notice) : std::wstring();
    for (Field link : links.links) {
        const std::wstring path = WithoutSeparator(folders.*link);
        EXPECT_NE(told.find(path + L"\r\n다른 곳을 가리키는 링크입니다."), std::wstring::npos) << testing::PrintToString(told);
        EXPECT_EQ(LogCount(L"[CPackage::InitFolders] " + path + L" : refused"), 1u) << testing::PrintToString(Log());
    }
    if (notice != nullptr) {
        ASSERT_TRUE(CloseBox(notice));
    }

    // Signed in: the catalogue is downloaded, merged and saved.
    Press(kSignInButton);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = Shown(L"로그인")) != nullptr; }, 30s));
    ::SendMessageW(::GetDlgItem(dialog, kIdEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"demo"));
    ::SendMessageW(::GetDlgItem(dialog, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"glyphard"));
    Press(kSignInDialogButton, dialog);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }, 60s));
    ASSERT_TRUE(WaitFor([&] { return Status() == kSignedInStatus; }, 60s)) << testing::PrintToString(Status());

    // A catalogue package switched on: its fonts and its archive are fetched for the library.
    HWND tree = ::GetDlgItem(window, kGroupTree);
    if (links.catalogueArrives) {
        HTREEITEM item = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (item = remote->Find(tree, L"낱개 폰트", L"낱개")) != nullptr; }, 60s));
        ASSERT_TRUE(Settled(window));
        const std::size_t failures = LogCount(L"활성화 : ");
        remote->ClickTreeCheckBox(tree, item);
        if (links.catalogueFontsRegister) {
            EXPECT_TRUE(WaitFor([&] { return remote->TreeChecked(tree, item); }, 90s)) << "not switched on";
        } else {
            EXPECT_TRUE(WaitFor([&] { return LogCount(L"활성화 : ") > failures; }, 90s))
                << "a font of the package was registered through a link";
        }
        ASSERT_TRUE(Settled(window));
    } else {
        ASSERT_TRUE(Settled(window));
        EXPECT_EQ(remote->Find(tree, L"낱개 폰트"), nullptr) << "the catalogue came through a refused folder";
    }

    // A package folder arrives from another program and is installed with every font.
    const std::string path = WideToCp949(packageFile) + std::string(1, '\0');
    COPYDATASTRUCT data{0, static_cast<DWORD>(path.size()), const_cast<char*>(path.data())};
    ::SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    HWND install = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (install = Shown(L"패키지 설치")) != nullptr; }, 30s));
    ::PostMessageW(install, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(345, 343));
    ::PostMessageW(install, WM_LBUTTONUP, 0, MAKELPARAM(345, 343));
    HWND licence = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (licence = Shown(L"라이선스 동의")) != nullptr; }, 30s));
    Press(IDOK, licence);
    HWND options = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (options = Shown(L"폰트등록 옵션 선택")) != nullptr; }, 30s));
    ::PostMessageW(::GetDlgItem(options, kOptionAll), BM_CLICK, 0, 0);
    Press(IDOK, options);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(install) || !::IsWindowVisible(install); }, 60s));
    // Where the fonts have no folder to go to, the user is told.
    if (!links.fontsUnpacked) {
        HWND incomplete = WaitForBox(L"정보", L"패키지의 폰트 파일 일부를 설치하지 못했습니다.");
        EXPECT_NE(incomplete, nullptr) << "the fonts were unpacked through a link";
        if (incomplete != nullptr) {
            ASSERT_TRUE(CloseBox(incomplete));
        }
    }

    // ... and removed from the package page.
    Press(kPackagesTab);
    HWND packages = ::GetDlgItem(window, kPackageList);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(packages) && remote->Rows(packages) > 0 &&
                                     remote->ListText(packages, 0, 0) == package.name; }, 60s));
    ::PostMessageW(packages, WM_KEYDOWN, VK_HOME, 1);
    ::PostMessageW(packages, WM_KEYUP, VK_HOME, 1u | (1u << 30) | (1u << 31));
    ASSERT_TRUE(Settled(window));
    Press(kRemovePackage);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = Shown(L"확인")) != nullptr; }, 30s));
    ::PostMessageW(question, WM_COMMAND, IDYES, 0);
    HWND done = WaitForBox(L"Glyphard", L"제거완료되었습니다.");
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(CloseBox(done));
    ASSERT_TRUE(WaitFor([&] { return remote->Rows(packages) == 0 || remote->ListText(packages, 0, 0) != package.name; }, 60s));
    EXPECT_FALSE(NoticeShown()) << "told a second time";

    Press(kCloseButton);
    ASSERT_TRUE(WaitFor([&] { return (question = Shown(L"확인")) != nullptr; }, 30s));
    ::PostMessageW(question, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(program->Ended(120s)) << program->Describe();

    // What the links lead to is as it was, and each link is still there.
    EXPECT_EQ(FilesBelow(Theirs()), before);
    for (Field link : links.links) {
        const DWORD attributes = ::GetFileAttributesW(WithoutSeparator(folders.*link).c_str());
        EXPECT_NE(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << testing::PrintToString(folders.*link);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LibraryFoldersProgramTest,
    testing::Values(
        LinkCase{"TopFolders", {&LibraryFolders::packageBase, &LibraryFolders::catalogueBase}, false, false, false},
        LinkCase{"Stores",
                 {&LibraryFolders::packageStore, &LibraryFolders::packageFallbackStore, &LibraryFolders::catalogueStore},
                 true, false, false},
        // The old catalogue store is looked at only while the catalogue store it moves into is ours.
        LinkCase{"DownloadFolderAndOldStore", {&LibraryFolders::downloadFolder, &LibraryFolders::oldCatalogueStore},
                 false, false, true},
        LinkCase{"OldCatalogueParent", {&LibraryFolders::oldCatalogueParent}, true, true, true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

}  // namespace

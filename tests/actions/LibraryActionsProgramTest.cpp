// The library's one owner in the real Glyphard.exe, against the local service: actions that
// overlap (a sign-out or a sign-in during the start-up pass, a close during a bulk switch or a
// list fill, a reload during a removal, the deferred save during an installation, an account
// whose catalogue is empty) end with the documents holding exactly the expected on/off states and
// the system font table holding exactly the fonts that are on.
//
// The program runs with its verbose log ("Y"), which records every call to the system font table:
// Wine cannot say which fonts a process removed again, so the table is read back from the log.
// Every wait polls for a state with a deadline.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/packages/PackageFixture.h"
#include "tests/browser/RemoteControls.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/FontRecordReader.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::library::CPackage;
using glyphard::library::ForEachCatalogueFont;
using glyphard::library::ForEachPackageDocumentFont;
using glyphard::library::StoredFileAlternativeName;
using glyphard::library::Win32LibraryFolderSystem;
using glyphard::library::_FontInfo;

using common::Cp949ToWide;
using common::FileExists;
using common::JoinPath;
using common::WideToCp949;
using common::XML_Load;
using common::XML_Save;
using common::XmlNode;
using common::XmlParseOptions;

namespace {

using namespace app_test;
using browser_test::RemoteControls;

constexpr int kFontList = 1002;
constexpr int kGroupTree = 1031;
constexpr int kSignInButton = 1060;
constexpr int kCloseButton = 1109;
constexpr int kSwitchAll = 1110;
constexpr int kFontsTab = 1112;
constexpr int kPackagesTab = 1113;
constexpr int kPackageList = 1007;
constexpr int kRemovePackage = 1070;
constexpr int kIdEdit = 1002;
constexpr int kPasswordEdit = 1003;
constexpr int kSignInDialogButton = 1066;
constexpr int kStatusLine = 1128;
constexpr int kOptionAll = 1082;
constexpr UINT kReloadLibrary = WM_USER + 4;
constexpr UINT_PTR kDeferredSaveTimer = 4;
constexpr wchar_t kPackages[] = L"패키지 폰트";
constexpr wchar_t kSignedInStatus[] = L" demo 님이 로그인 하였습니다.";
constexpr wchar_t kSignedOutStatus[] = L"낱개(온라인) 폰트 사용자는 로그인 하세요.";

std::string HostFile(const char* hostPath) {
    std::ifstream file(std::filesystem::path(HostPathForWine(hostPath)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The text of a message box (its static control 0xFFFF).
std::wstring BoxText(HWND box) {
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 1024);
    return text;
}

std::wstring ServiceUrl() {
    wchar_t url[256] = {};
    ::GetEnvironmentVariableW(L"GH_SERVICE_URL", url, 256);
    return url;
}

// A package document of `packages` packages of `fonts` fonts each, every font a file of its own.
struct LibraryShape {
    std::wstring prefix;  // file and face names start with it, so that tests never share a file
    int packages = 20;
    int fonts = 100;
    // Packages switched on when the program starts (the first `activePackages` ones).
    int activePackages = 20;
};

std::wstring FileName(const LibraryShape& shape, int package, int font) {
    return shape.prefix + std::to_wstring(package) + L"_" + std::to_wstring(font) + L".ttf";
}
std::wstring PackageName(int package) { return L"묶음 " + std::to_wstring(package); }

class LibraryActionsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
        Win32LibraryFolderSystem system;
        library.InitFolders(system);
        WriteMachineValue(L"First2", L"No");
        WriteMachineValue(L"UpdateYN", L"No");
        WriteMachineValue(L"AutoLogin", L"0");
        WriteMachineValue(L"GlyphardURL", ServiceUrl());
        WriteMachineValue(L"FontFileURL", ServiceUrl() + L"/files/");
        WriteConfig("Log=1\r\nAutoStart=0\r\n");
    }
    void TearDown() override {
        program.reset();
        for (const std::wstring& file : created) ::DeleteFileW(file.c_str());
        ProgramFolderTest::TearDown();
    }

    // --- the library on disk ---
    void WriteLibrary(const LibraryShape& shape) {
        std::wstring text = L"<hanva><Date/><PackageList>";
        for (int p = 0; p < shape.packages; ++p) {
            text += L"<Package><PackageName>" + PackageName(p) + L"</PackageName><PACKAGECODE>" + shape.prefix +
                    std::to_wstring(p) + L"</PACKAGECODE><FontList>";
            for (int f = 0; f < shape.fonts; ++f) {
                const std::wstring file = FileName(shape, p, f);
                text += L"<FONTFILE><ACTIVE>" + std::wstring(p < shape.activePackages ? L"1" : L"0") + L"</ACTIVE><FILENAME>" +
                        file + L"</FILENAME><FONTNAME>" + file.substr(0, file.size() - 4) + L"</FONTNAME><KIND>TTF</KIND></FONTFILE>";
                Store(file);
            }
            text += L"</FontList></Package>";
        }
        WriteDocument(text + L"</PackageList></hanva>");
    }
    void WriteDocument(const std::wstring& text) {
        XmlNode root;
        XmlParseOptions options;
        ASSERT_NE(root.Load(text.c_str(), options), nullptr);
        ASSERT_TRUE(XML_Save(PackageDocument(), root));
    }
    std::wstring PackageDocument() const { return (folder / L"Package.dat").wstring(); }
    // The stored file of a package font (a link to one small font), as an installation leaves it.
    void Store(const std::wstring& fileName) {
        const std::wstring stored = JoinPath(library.Folders().packageStore, StoredFileAlternativeName(fileName));
        const std::wstring source = HostPathForWine(GH_SMALL_FONT);
        if (!::CreateHardLinkW(stored.c_str(), source.c_str(), nullptr)) ::CopyFileW(source.c_str(), stored.c_str(), FALSE);
        created.push_back(stored);
        created.push_back(RegisteredCopy(fileName));
    }
    std::wstring RegisteredCopy(const std::wstring& fileName) const {
        return JoinPath(library.Folders().packageBase, fileName);
    }

    // FILENAME -> ACTIVE of every font of a document as it is on disk.
    static std::map<std::wstring, std::wstring> SavedStates(const std::wstring& document, bool catalogue = false) {
        std::map<std::wstring, std::wstring> states;
        XmlNode root;
        if (!XML_Load(document, root)) return states;
        if (catalogue) {
            ForEachCatalogueFont(root, [&](const _FontInfo& font, XmlNode&) { states[font.FILENAME] = font.ACTIVE; });
        } else {
            ForEachPackageDocumentFont(root, [&](const _FontInfo& font, XmlNode&) { states[font.FILENAME] = font.ACTIVE; });
        }
        return states;
    }
    // The registered copies of the package fonts a document has switched on.
    std::set<std::wstring> CopiesSwitchedOn(const std::map<std::wstring, std::wstring>& states) const {
        std::set<std::wstring> copies;
        for (const auto& [file, active] : states) {
            if (active == L"1") copies.insert(RegisteredCopy(file));
        }
        return copies;
    }

    // --- the system font table, as the program's calls left it ---
    // Each addition is counted once, each removal takes one away, as the system does.
    std::map<std::wstring, int> FontTableCounts() const {
        const std::wstring log = Cp949ToWide(LogBytes());
        std::map<std::wstring, int> counts;
        std::size_t at = 0;
        const std::wstring add = L"[FontTable] add ", remove = L"[FontTable] remove ";
        while ((at = log.find(L"[FontTable] ", at)) != std::wstring::npos) {
            const std::size_t end = log.find_first_of(L"\r\n", at);
            const std::wstring line = log.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
            at = end == std::wstring::npos ? log.size() : end;
            if (line.rfind(add, 0) == 0) {
                const std::size_t colon = line.rfind(L" : ");
                if (colon != std::wstring::npos && std::stoi(line.substr(colon + 3)) > 0) ++counts[line.substr(add.size(), colon - add.size())];
            } else if (line.rfind(remove, 0) == 0) {
                int& count = counts[line.substr(remove.size())];
                count = std::max(0, count - 1);
            }
        }
        return counts;
    }
    // The library's registered copies the table holds now (the interface typeface is not one).
    std::set<std::wstring> FontTable(const std::wstring& folderOfCopies) const {
        std::set<std::wstring> held;
        for (const auto& [path, count] : FontTableCounts()) {
            if (count > 0 && path.rfind(folderOfCopies + L"\\", 0) == 0 && path.find(L'.') != std::wstring::npos) {
                held.insert(path);
            }
        }
        return held;
    }
    std::set<std::wstring> PackageFontTable() const { return FontTable(library.Folders().packageBase); }
    // Catalogue copies are named by the 64 hexadecimal digits of a digest.
    bool IsCatalogueCopy(const std::wstring& path) const {
        const std::wstring base = library.Folders().catalogueBase + L"\\";
        if (path.rfind(base, 0) != 0 || path.size() != base.size() + 64) return false;
        return path.find_first_not_of(L"0123456789abcdef", base.size()) == std::wstring::npos;
    }
    std::set<std::wstring> CatalogueFontTable() const {
        std::set<std::wstring> held;
        for (const auto& [path, count] : FontTableCounts()) {
            if (count > 0 && IsCatalogueCopy(path)) held.insert(path);
        }
        return held;
    }
    // How often a catalogue copy was added to the system font table.
    std::size_t CatalogueCopiesAdded() const {
        const std::wstring log = Cp949ToWide(LogBytes());
        const std::wstring add = L"[FontTable] add ";
        std::size_t count = 0;
        for (std::size_t at = log.find(add); at != std::wstring::npos; at = log.find(add, at + 1)) {
            const std::size_t colon = log.find(L" : ", at);
            if (colon != std::wstring::npos && IsCatalogueCopy(log.substr(at + add.size(), colon - at - add.size()))) ++count;
        }
        return count;
    }
    std::size_t LogCount(const std::string& text) const {
        const std::string log = LogBytes();
        std::size_t count = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

    // --- the program ---
    void Start() {
        program = std::make_unique<RunningProgram>((folder / L"Glyphard.exe").wstring(), L"Y", folder.wstring());
        ASSERT_TRUE(program->Started());
        window = program->WaitForShownMainWindow(60s);
        ASSERT_NE(window, nullptr) << program->Describe();
        remote = std::make_unique<RemoteControls>(program->Id());
        ASSERT_TRUE(remote->Ready());
        tree = ::GetDlgItem(window, kGroupTree);
        list = ::GetDlgItem(window, kFontList);
        Press(kFontsTab);
        ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(list) != FALSE; }, 20s));
    }
    void Press(int id, HWND in = nullptr) {
        HWND target = in != nullptr ? in : window;
        ::PostMessageW(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(target, id)));
    }
    void Click(HWND control, POINT at) { RemoteControls::Click(control, at); }
    HTREEITEM Item(const std::wstring& top, const std::wstring& package = L"") { return remote->Find(tree, top, package); }
    bool Checked(const std::wstring& top, const std::wstring& package = L"") {
        HTREEITEM item = Item(top, package);
        return item != nullptr && remote->TreeChecked(tree, item);
    }
    void ClickCheckBox(HTREEITEM item) { remote->ClickTreeCheckBox(tree, item); }
    void ClickLabel(HTREEITEM item) { remote->ClickTreeLabel(tree, item); }
    void ClickRowBox(int row) { remote->ClickRowCheckBox(list, row); }
    // A window of the program (the progress window, a dialog, a question).
    HWND Shown(const wchar_t* title) const { return ShownWindowOf(program->Id(), L"#32770", title); }
    // A start-up pass has begun and not ended, as the program's log tells ("[LoadFontThread] start"
    // when it begins, "[LoadFontThread] N ms" when it ends).
    bool PassAtWork() const {
        const std::string log = LogBytes();
        const std::string tag = "[LoadFontThread] ";
        std::size_t starts = 0, ends = 0;
        for (std::size_t at = log.find(tag); at != std::string::npos; at = log.find(tag, at + 1)) {
            const std::size_t rest = at + tag.size();
            if (log.compare(rest, 5, "start") == 0) {
                ++starts;
            } else if (rest < log.size() && std::isdigit(static_cast<unsigned char>(log[rest]))) {
                ++ends;
            }
        }
        return starts > ends;
    }
    std::wstring Status() const { return TextOf(::GetDlgItem(window, kStatusLine)); }

    // The sign-in dialog opened by button 1060, filled in and sent; true once it has closed.
    bool SignIn(const std::wstring& id) {
        Press(kSignInButton);
        HWND dialog = nullptr;
        if (!WaitFor([&] { return (dialog = Shown(L"로그인")) != nullptr; }, 20s)) return false;
        return SignInWith(dialog, id);
    }
    bool SignInWith(HWND dialog, const std::wstring& id) {
        ::SendMessageW(::GetDlgItem(dialog, kIdEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(id.c_str()));
        ::SendMessageW(::GetDlgItem(dialog, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"glyphard"));
        Press(kSignInDialogButton, dialog);
        return WaitFor([&] { return !::IsWindow(dialog); }, 60s);
    }
    // The close button and Yes to its question; true once the program has ended.
    bool CloseProgram() {
        Press(kCloseButton);
        HWND question = nullptr;
        if (!WaitFor([&] { return (question = Shown(L"확인")) != nullptr; }, 30s)) return false;
        ::PostMessageW(question, WM_COMMAND, IDYES, 0);
        return program->Ended(120s);
    }
    // Switches the first row's font off; the font is told by the program's log, whatever order
    // the list shows at the click.
    std::wstring SwitchOffFirstRow() {
        const std::wstring removed = L"[FontTable] remove " + library.Folders().packageBase + L"\\";
        auto removals = [&] {
            std::vector<std::wstring> files;
            const std::wstring log = Cp949ToWide(LogBytes());
            for (std::size_t at = log.find(removed); at != std::wstring::npos; at = log.find(removed, at + 1)) {
                const std::size_t end = log.find_first_of(L"\r\n", at);
                files.push_back(log.substr(at + removed.size(), end - at - removed.size()));
            }
            return files;
        };
        const std::size_t before = removals().size();
        ClickRowBox(0);
        std::wstring file;
        WaitFor([&] {
            const std::vector<std::wstring> now = removals();
            if (now.size() > before) file = now.back();
            return !file.empty();
        }, 30s);
        return file;
    }
    // The installation dialog's install button, the licence agreed, every font chosen.
    bool InstallThroughTheDialog(HWND install) {
        const POINT installButton{345, 343};
        ::PostMessageW(install, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(installButton.x, installButton.y));
        ::PostMessageW(install, WM_LBUTTONUP, 0, MAKELPARAM(installButton.x, installButton.y));
        HWND licence = nullptr;
        if (!WaitFor([&] { return (licence = Shown(L"라이선스 동의")) != nullptr; }, 30s)) return false;
        Press(IDOK, licence);
        HWND options = nullptr;
        if (!WaitFor([&] { return (options = Shown(L"폰트등록 옵션 선택")) != nullptr; }, 30s)) return false;
        ::PostMessageW(::GetDlgItem(options, kOptionAll), BM_CLICK, 0, 0);
        Press(IDOK, options);
        return WaitFor([&] { return !::IsWindow(install) || !::IsWindowVisible(install); }, 60s);
    }
    // Idle: no pass is at work and the window has answered every message before this one.
    bool Settle() { return WaitFor([&] { return !PassAtWork() && Settled(window) && !PassAtWork(); }, 60s); }

    CPackage library;
    std::vector<std::wstring> created;
    std::unique_ptr<RunningProgram> program;
    std::unique_ptr<RemoteControls> remote;
    HWND window = nullptr;
    HWND tree = nullptr;
    HWND list = nullptr;
};

}  // namespace

// The sign-out releases every font, also those the pass had just registered; the reload after it
// registers the package fonts again and no catalogue font.
TEST_F(LibraryActionsTest, SignOutDuringAPassOverTwoThousandFonts) {
    LibraryShape shape{L"GHOut", 20, 100, 0};
    WriteLibrary(shape);
    Start();
    ASSERT_TRUE(WaitFor([&] { return Item(kPackages, PackageName(19)) != nullptr; }, 60s));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(SignIn(L"demo"));
    ASSERT_TRUE(WaitFor([&] { return Status() == kSignedInStatus && Item(L"낱개 폰트") != nullptr; }, 60s));
    ASSERT_TRUE(Settle());

    // Every package switched on in the document, and the library read again: a pass over 2,000
    // fonts whose copies are made now.
    shape.activePackages = shape.packages;
    WriteLibrary(shape);
    ::PostMessageW(window, kReloadLibrary, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return PassAtWork(); }, 60s)) << "no pass began";
    Press(kSignInButton);  // signed in: this signs out
    ASSERT_TRUE(WaitFor([&] { return Status() == kSignedOutStatus; }, 60s)) << testing::PrintToString(Status());
    ASSERT_TRUE(WaitFor([&] { return Item(L"낱개 폰트") == nullptr && Checked(kPackages, PackageName(19)); }, 120s));
    ASSERT_TRUE(Settle());

    const auto saved = SavedStates(PackageDocument());
    ASSERT_EQ(saved.size(), 2000u);
    EXPECT_EQ(CopiesSwitchedOn(saved).size(), 2000u);
    EXPECT_EQ(PackageFontTable(), CopiesSwitchedOn(saved));
    EXPECT_TRUE(CatalogueFontTable().empty());
    for (const auto& [file, active] : SavedStates((folder / L"demo.info").wstring(), true)) {
        EXPECT_EQ(active, L"0") << testing::PrintToString(file);
    }

    ASSERT_TRUE(CloseProgram()) << program->Describe();
    EXPECT_TRUE(PackageFontTable().empty()) << "the close releases every font";
    EXPECT_EQ(SavedStates(PackageDocument()), saved);
}

// The sign-in dialog opens at once during a pass; its result waits for the pass and then adds only
// the catalogue: the package fonts are not registered again. A second sign-in of the run does the
// same, and a package font switched off a moment before stays off.
TEST_F(LibraryActionsTest, SignInDuringAPassAndASecondSignInAddOnlyTheCatalogue) {
    LibraryShape shape{L"GHIn", 20, 100, 20};
    WriteLibrary(shape);
    Start();
    ASSERT_TRUE(WaitFor([&] { return PassAtWork(); }, 60s)) << "no pass began";
    Press(kSignInButton);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = Shown(L"로그인")) != nullptr; }, 20s)) << "no dialog during the pass";
    ASSERT_TRUE(SignInWith(dialog, L"demo"));
    ASSERT_TRUE(WaitFor([&] { return Status() == kSignedInStatus && Item(L"낱개 폰트") != nullptr; }, 120s));
    ASSERT_TRUE(Settle());
    const std::size_t packageAdds = LogCount("[FontTable] add " + WideToCp949(library.Folders().packageBase));
    EXPECT_EQ(packageAdds, 2000u) << "the sign-in walked the package fonts again";

    // A catalogue font switched on, then signed out: the catalogue keeps it for the next sign-in.
    ClickLabel(Item(L"낱개 폰트", L"낱개"));
    ASSERT_TRUE(WaitFor([&] { return remote->Rows(list) == 3; }, 30s));
    ClickRowBox(0);
    ASSERT_TRUE(WaitFor([&] { return remote->RowChecked(list, 0); }, 60s));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(CatalogueFontTable().size(), 1u);
    Press(kSignInButton);
    ASSERT_TRUE(WaitFor([&] { return Status() == kSignedOutStatus && Item(L"낱개 폰트") == nullptr; }, 60s));
    ASSERT_TRUE(WaitFor([&] { return Checked(kPackages, PackageName(0)); }, 120s));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(CatalogueFontTable().empty());

    // A package font switched off, and at once the second sign-in.
    ClickLabel(Item(kPackages, PackageName(0)));
    ASSERT_TRUE(WaitFor([&] { return remote->Rows(list) == 100; }, 30s));
    const std::wstring switchedOff = SwitchOffFirstRow();
    ASSERT_FALSE(switchedOff.empty());
    const std::size_t addsBefore = LogCount("[FontTable] add ");
    ASSERT_TRUE(SignIn(L"demo"));
    ASSERT_TRUE(WaitFor([&] { return Status() == kSignedInStatus && Item(L"낱개 폰트") != nullptr; }, 60s));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LogCount("[FontTable] add ") - addsBefore, 1u) << "only the catalogue's font that is on";
    EXPECT_EQ(CatalogueFontTable().size(), 1u);
    ASSERT_TRUE(WaitFor([&] { return SavedStates(PackageDocument())[switchedOff] == L"0"; }, 30s))
        << "the switched-off font is saved off";
    EXPECT_EQ(PackageFontTable().count(RegisteredCopy(switchedOff)), 0u);
    EXPECT_EQ(PackageFontTable(), CopiesSwitchedOn(SavedStates(PackageDocument())));
}

// The close arrives between two fonts of a bulk switch: the switch stops there, the documents
// keep what was switched, and every font it registered is released.
TEST_F(LibraryActionsTest, CloseDuringABulkSwitch) {
    // Every download takes a while, so that the close comes while the switch is at work.
    WriteMachineValue(L"FontFileURL", ServiceUrl() + L"/test/slowfiles/700/");
    LibraryShape shape{L"GHBulk", 2, 50, 0};
    WriteLibrary(shape);
    Start();
    ASSERT_TRUE(WaitFor([&] { return Item(kPackages, PackageName(1)) != nullptr; }, 60s));
    ASSERT_TRUE(SignIn(L"demo"));
    ASSERT_TRUE(WaitFor([&] { return Status() == kSignedInStatus && Item(L"낱개 폰트") != nullptr; }, 60s));
    ASSERT_TRUE(Settle());

    // The switch-all: the package fonts, then the catalogue's fonts that must be downloaded.
    Press(kSwitchAll);
    ASSERT_TRUE(WaitFor([&] { return Shown(L"전체 폰트를 활성화 합니다") != nullptr; }, 30s));
    ASSERT_TRUE(WaitFor([&] { return LogCount("[FontTable] add " + WideToCp949(library.Folders().packageBase)) >= 100; }, 60s));
    ASSERT_TRUE(CloseProgram()) << program->Describe();

    // What was switched on is saved on, and everything registered is released.
    const auto packages = SavedStates(PackageDocument());
    EXPECT_EQ(CopiesSwitchedOn(packages).size(), 100u);
    std::size_t catalogueOn = 0;
    for (const auto& [file, active] : SavedStates((folder / L"demo.info").wstring(), true)) catalogueOn += active == L"1" ? 1 : 0;
    EXPECT_LT(catalogueOn, 7u) << "the switch went on after the close";
    EXPECT_EQ(CatalogueCopiesAdded(), catalogueOn);
    EXPECT_TRUE(PackageFontTable().empty());
    EXPECT_TRUE(CatalogueFontTable().empty());
}

// A close that arrives while the list fills: the fill stops, the program ends, nothing changed.
TEST_F(LibraryActionsTest, CloseDuringAListFill) {
    LibraryShape shape{L"GHFill", 20, 100, 10};
    WriteLibrary(shape);
    Start();
    ASSERT_TRUE(WaitFor([&] { return Checked(kPackages, PackageName(0)); }, 60s));
    ASSERT_TRUE(Settle());
    const auto before = SavedStates(PackageDocument());
    ClickLabel(Item(kPackages));
    ASSERT_TRUE(WaitFor([&] { return remote->Rows(list) > 0; }, 30s));
    ::PostMessageW(window, WM_CLOSE, 1, 0);  // a close that asks nothing
    ASSERT_TRUE(program->Ended(120s)) << program->Describe();
    EXPECT_EQ(program->ExitCode(), 0u);
    EXPECT_EQ(SavedStates(PackageDocument()), before);
    EXPECT_TRUE(PackageFontTable().empty());
}

// A reload asked for while a removal asks its question waits for the removal: the removed
// package's fonts are gone from the document and the system, the others are as they were.
TEST_F(LibraryActionsTest, AReloadDuringARemovalWaitsForIt) {
    LibraryShape shape{L"GHRemove", 3, 5, 3};
    WriteLibrary(shape);
    Start();
    ASSERT_TRUE(WaitFor([&] { return Checked(kPackages, PackageName(2)); }, 60s));
    ASSERT_TRUE(Settle());
    Press(kPackagesTab);
    HWND packagesList = ::GetDlgItem(window, kPackageList);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(packagesList) && remote->Rows(packagesList) == 3; }, 20s));
    ASSERT_EQ(remote->ListText(packagesList, 1, 0), PackageName(1));
    for (UINT key : {VK_HOME, VK_DOWN}) {  // the second row, as the keyboard selects it
        ::PostMessageW(packagesList, WM_KEYDOWN, key, 1);
        ::PostMessageW(packagesList, WM_KEYUP, key, 1u | (1u << 30) | (1u << 31));
    }
    ASSERT_TRUE(Settled(window));
    Press(kRemovePackage);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = Shown(L"확인")) != nullptr; }, 20s));
    ::PostMessageW(window, kReloadLibrary, 0, 0);  // arrives while the removal waits for its answer
    ASSERT_TRUE(Settled(window));
    ::PostMessageW(question, WM_COMMAND, IDYES, 0);
    HWND done = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (done = Shown(L"Glyphard")) != nullptr && BoxText(done) == L"제거완료되었습니다."; }, 30s));
    ::PostMessageW(done, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return remote->Rows(packagesList) == 2; }, 30s));
    ASSERT_TRUE(Settle());

    const auto saved = SavedStates(PackageDocument());
    EXPECT_EQ(saved.size(), 10u);
    for (int f = 0; f < shape.fonts; ++f) {
        EXPECT_EQ(saved.count(FileName(shape, 1, f)), 0u);
        EXPECT_FALSE(FileExists(RegisteredCopy(FileName(shape, 1, f))));
    }
    EXPECT_EQ(PackageFontTable(), CopiesSwitchedOn(saved));
    ASSERT_TRUE(CloseProgram());
    EXPECT_EQ(SavedStates(PackageDocument()), saved);
}

// An on/off change not saved yet, then an installation: the change reaches the document before
// the installation rewrites it, and a deferred save that fires while the installation's dialog
// is open waits for it and does not write the old library over the new package.
TEST_F(LibraryActionsTest, TheDeferredSaveDuringAnInstallation) {
    LibraryShape shape{L"GHSave", 1, 3, 1};
    WriteLibrary(shape);
    package_test::PackageFixture arriving;
    arriving.code = L"T300";
    arriving.fonts = {{L"ghsave-new.ttf", L"GH Save New"}};
    arriving.archive = {{"ghsave-new.ttf", HostFile(GH_SMALL_FONT)}};
    const std::wstring packageFile = package_test::WritePackageFolder((folder / L"새 패키지").wstring(), arriving);
    created.push_back(JoinPath(library.Folders().packageFallbackStore, L"ghsave-new.ttf"));
    created.push_back(RegisteredCopy(L"ghsave-new.ttf"));
    Start();
    ASSERT_TRUE(WaitFor([&] { return Checked(kPackages, PackageName(0)); }, 60s));
    ASSERT_TRUE(Settle());
    ClickLabel(Item(kPackages, PackageName(0)));
    ASSERT_TRUE(WaitFor([&] { return remote->Rows(list) == 3; }, 30s));
    const std::wstring switchedOff = SwitchOffFirstRow();
    ASSERT_FALSE(switchedOff.empty());

    // The package arrives from another program; its dialog opens.
    const std::string path = WideToCp949(packageFile) + std::string(1, '\0');
    COPYDATASTRUCT data{0, static_cast<DWORD>(path.size()), const_cast<char*>(path.data())};
    ::SendMessageW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    HWND install = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (install = Shown(L"패키지 설치")) != nullptr; }, 30s));
    EXPECT_EQ(SavedStates(PackageDocument())[switchedOff], L"0") << "saved before the installation";
    ::PostMessageW(window, WM_TIMER, kDeferredSaveTimer, 0);  // the deferred save fires now
    ASSERT_TRUE(Settled(window));

    // Installed with every font, as the user agrees.
    ASSERT_TRUE(InstallThroughTheDialog(install));
    ASSERT_TRUE(WaitFor([&] { return SavedStates(PackageDocument()).count(L"ghsave-new.ttf") == 1; }, 60s));
    // The reload after the installation may begin its pass a moment after the document is written.
    ASSERT_TRUE(WaitFor([&] { return PackageFontTable().count(RegisteredCopy(L"ghsave-new.ttf")) == 1; }, 60s))
        << "the new font is never switched on";
    ASSERT_TRUE(Settle());
    ::PostMessageW(window, WM_TIMER, kDeferredSaveTimer, 0);
    ASSERT_TRUE(Settle());
    const auto saved = SavedStates(PackageDocument());
    EXPECT_EQ(saved.size(), 4u) << "the new package is in the document";
    EXPECT_EQ(saved.at(switchedOff), L"0");
    EXPECT_EQ(PackageFontTable(), CopiesSwitchedOn(saved));
    ASSERT_TRUE(CloseProgram());
    EXPECT_EQ(SavedStates(PackageDocument()).size(), saved.size());
}

// An account whose catalogue has a group but no font: its save has nothing to write, which is no
// failure, so the deferred save is not tried again and again.
TEST_F(LibraryActionsTest, AnAccountWithAnEmptyCatalogueIsSavedWithoutEndlessRetries) {
    LibraryShape shape{L"GHEmpty", 1, 2, 1};
    WriteLibrary(shape);
    Start();
    ASSERT_TRUE(WaitFor([&] { return Checked(kPackages, PackageName(0)); }, 60s));
    ASSERT_TRUE(SignIn(L"empty"));
    ASSERT_TRUE(WaitFor([&] { return Item(L"빈 그룹") != nullptr; }, 60s));
    ASSERT_TRUE(Settle());
    ClickLabel(Item(kPackages, PackageName(0)));
    ASSERT_TRUE(WaitFor([&] { return remote->Rows(list) == 2; }, 30s));
    const std::wstring switchedOff = SwitchOffFirstRow();
    ASSERT_FALSE(switchedOff.empty());
    // The document is read only after the deferred save (package document first, then the empty
    // catalogue's line): a read while the save replaces the file would itself make it try again.
    ASSERT_TRUE(WaitFor([&] { return LogCount("m_mPieceFontActive is Empty") == 1; }, 30s)) << LogBytes();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SavedStates(PackageDocument())[switchedOff], L"0");
    EXPECT_EQ(LogCount("trying again"), 0u) << LogBytes();
    ASSERT_TRUE(CloseProgram());
    // One deferred save and the close's save: each finds nothing to write in the catalogue.
    EXPECT_EQ(LogCount("m_mPieceFontActive is Empty"), 2u);
}

// A document another program holds: the deferred save tries a few times, then gives up; the close
// tries again and, when that fails too, names the file to the user.
TEST_F(LibraryActionsTest, ASaveThatKeepsFailingIsToldAtTheClose) {
    LibraryShape shape{L"GHLocked", 1, 2, 1};
    WriteLibrary(shape);
    Start();
    ASSERT_TRUE(WaitFor([&] { return Checked(kPackages, PackageName(0)); }, 60s));
    ASSERT_TRUE(Settle());
    HANDLE locked = ::CreateFileW(PackageDocument().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    ClickLabel(Item(kPackages, PackageName(0)));
    ASSERT_TRUE(WaitFor([&] { return remote->Rows(list) == 2; }, 30s));
    ClickRowBox(0);
    ASSERT_TRUE(WaitFor([&] { return LogCount("the close tries again") == 1; }, 60s)) << LogBytes();
    EXPECT_EQ(LogCount("trying again"), 4u);

    Press(kCloseButton);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = Shown(L"확인")) != nullptr; }, 30s));
    ::PostMessageW(question, WM_COMMAND, IDYES, 0);
    HWND told = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (told = Shown(L"Glyphard")) != nullptr; }, 60s));
    EXPECT_NE(BoxText(told).find(L"\\Package.dat"), std::wstring::npos) << testing::PrintToString(BoxText(told));
    ::PostMessageW(told, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(program->Ended(60s));
    ::CloseHandle(locked);
}

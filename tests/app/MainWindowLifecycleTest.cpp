// The real Glyphard.exe around its work, against the local service: a log-off that another
// program cancels, the service's notice, and the progress window while the main window is
// hidden to the tray and shown again.
//
// The program runs with its verbose log ("Y"), which records every call to the system font table:
// Wine cannot say which fonts a process removed again, so the table is read back from the log.
// Every wait polls for a state with a deadline.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/online/OnlineTestSupport.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/FontRecordReader.h"
#include "Glyphard/library/LibraryFolders.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::library::ForEachPackageDocumentFont;
using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;
using glyphard::library::StoredFileAlternativeName;
using glyphard::library::_FontInfo;

using common::Cp949ToWide;
using common::JoinPath;
using common::XML_Load;
using common::XML_Save;
using common::XmlNode;
using common::XmlParseOptions;

namespace {

using namespace app_test;

constexpr int kSignInButton = 1060;
constexpr int kHideButton = 1108;
constexpr int kCloseButton = 1109;
constexpr int kSwitchAll = 1110;
constexpr int kFontsTab = 1112;
constexpr int kGroupTree = 1031;
constexpr int kStatusLine = 1128;
constexpr int kIdEdit = 1002;
constexpr int kPasswordEdit = 1003;
constexpr int kSignInDialogButton = 1066;
constexpr int kNoticeApprove = 1080;
constexpr int kNoticeClose = 1070;
constexpr UINT kTrayMessage = WM_USER + 1;

void DeleteFilesIn(const std::wstring& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder), ignored)) {
        if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
    }
}

class LifecycleTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
        folders = MakeLibraryFolders(CommonAppData());
        WriteMachineValue(L"First2", L"No");
        WriteMachineValue(L"AutoLogin", L"0");
        WriteMachineValue(L"GlyphardURL", ServiceUrl());
        WriteMachineValue(L"FontFileURL", ServiceUrl() + L"/files/");
        WriteConfig("Log=1\r\nAutoStart=0\r\n");
    }
    void TearDown() override {
        running.reset();
        for (const std::wstring& file : created) ::DeleteFileW(file.c_str());
        ProgramFolderTest::TearDown();
    }

    // --- the library on disk: one package of `fonts` fonts, the first `on` of them switched on ---
    void WritePackage(const std::wstring& prefix, int fonts, int on) {
        std::wstring text = L"<hanva><Date/><PackageList><Package><PackageName>묶음</PackageName><PACKAGECODE>" + prefix +
                            L"</PACKAGECODE><FontList>";
        for (int f = 0; f < fonts; ++f) {
            const std::wstring file = prefix + std::to_wstring(f) + L".ttf";
            text += L"<FONTFILE><ACTIVE>" + std::wstring(f < on ? L"1" : L"0") + L"</ACTIVE><FILENAME>" + file +
                    L"</FILENAME><FONTNAME>" + prefix + std::to_wstring(f) + L"</FONTNAME><KIND>TTF</KIND></FONTFILE>";
            const std::wstring stored = JoinPath(folders.packageStore, StoredFileAlternativeName(file));
            const std::wstring source = HostPathForWine(GH_SMALL_FONT);
            if (!::CreateHardLinkW(stored.c_str(), source.c_str(), nullptr)) ::CopyFileW(source.c_str(), stored.c_str(), FALSE);
            created.push_back(stored);
            created.push_back(Copy(file));
            if (f < on) switchedOn.insert(Copy(file));
            every.insert(Copy(file));
        }
        XmlNode root;
        XmlParseOptions options;
        ASSERT_NE(root.Load((text + L"</FontList></Package></PackageList></hanva>").c_str(), options), nullptr);
        ASSERT_TRUE(XML_Save(PackageDocument(), root));
    }
    std::wstring PackageDocument() const { return (folder / L"Package.dat").wstring(); }
    std::wstring Copy(const std::wstring& file) const { return JoinPath(folders.packageBase, file); }
    // The registered copies a document has switched on.
    std::set<std::wstring> SavedOn() const {
        std::set<std::wstring> copies;
        XmlNode root;
        if (!XML_Load(PackageDocument(), root)) return copies;
        ForEachPackageDocumentFont(root, [&](const _FontInfo& font, XmlNode&) {
            if (font.ACTIVE == L"1") copies.insert(Copy(font.FILENAME));
        });
        return copies;
    }

    // --- the system font table, as the program's calls left it: the package copies it holds ---
    std::set<std::wstring> PackageFontTable() const {
        const std::wstring log = Cp949ToWide(LogBytes());
        const std::wstring add = L"[FontTable] add ", remove = L"[FontTable] remove ";
        std::map<std::wstring, int> counts;
        for (std::size_t at = log.find(L"[FontTable] "); at != std::wstring::npos; at = log.find(L"[FontTable] ", at + 1)) {
            const std::size_t end = log.find_first_of(L"\r\n", at);
            const std::wstring line = log.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
            if (line.rfind(add, 0) == 0) {
                const std::size_t colon = line.rfind(L" : ");
                if (colon != std::wstring::npos && std::stoi(line.substr(colon + 3)) > 0) {
                    ++counts[line.substr(add.size(), colon - add.size())];
                }
            } else if (line.rfind(remove, 0) == 0) {
                int& count = counts[line.substr(remove.size())];
                count = count > 0 ? count - 1 : 0;
            }
        }
        std::set<std::wstring> held;
        for (const auto& [path, count] : counts) {
            if (count > 0 && every.count(path) != 0) held.insert(path);
        }
        return held;
    }
    bool Logged(const std::string& text) const { return LogBytes().find(text) != std::string::npos; }
    // A start-up pass has begun and not ended ("[LoadFontThread] start", "[LoadFontThread] N ms").
    bool PassAtWork() const {
        const std::string log = LogBytes();
        const std::string tag = "[LoadFontThread] ";
        std::size_t starts = 0, ends = 0;
        for (std::size_t at = log.find(tag); at != std::string::npos; at = log.find(tag, at + 1)) {
            const std::size_t rest = at + tag.size();
            if (log.compare(rest, 5, "start") == 0) {
                ++starts;
            } else if (rest < log.size() && log[rest] >= '0' && log[rest] <= '9') {
                ++ends;
            }
        }
        return starts > ends;
    }
    // Idle: no pass at work, and every message posted before this one handled.
    bool Settle() { return WaitFor([&] { return !PassAtWork() && Settled(window) && !PassAtWork(); }, 60s); }

    // --- the program ---
    void Start() {
        running = std::make_unique<RunningProgram>(program, L"Y", folder.wstring());
        ASSERT_TRUE(running->Started());
        window = running->WaitForShownMainWindow(60s);
        ASSERT_NE(window, nullptr) << running->Describe();
        ASSERT_TRUE(WaitFor([&] { return TrayIconPresent(window); }, 30s)) << "no notification-area icon";
    }
    void Press(int id, HWND in = nullptr) {
        HWND target = in != nullptr ? in : window;
        ::PostMessageW(target, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(target, id)));
    }
    HWND Shown(const wchar_t* title) const { return ShownWindowOf(running->Id(), L"#32770", title); }
    // The sign-in dialog opened by button 1060, filled in and sent; true once it has closed.
    bool SignIn(const std::wstring& id) {
        Press(kSignInButton);
        HWND dialog = nullptr;
        if (!WaitFor([&] { return (dialog = Shown(L"로그인")) != nullptr; }, 30s)) return false;
        ::SendMessageW(::GetDlgItem(dialog, kIdEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(id.c_str()));
        ::SendMessageW(::GetDlgItem(dialog, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"glyphard"));
        Press(kSignInDialogButton, dialog);
        return WaitFor([&] { return !::IsWindow(dialog); }, 60s);
    }
    bool SwitchAllOn() {
        Press(kFontsTab);
        Press(kSwitchAll);
        return WaitFor([&] { return PackageFontTable() == every; }, 60s);
    }

    LibraryFolders folders;
    std::set<std::wstring> switchedOn;  // the package copies the document starts with on
    std::set<std::wstring> every;       // every package copy of the document
    std::vector<std::wstring> created;
    std::unique_ptr<RunningProgram> running;
    HWND window = nullptr;
};

// A log-off another program refuses and the user cancels leaves the program as it was: its fonts
// on, its icon there, the switches and the close button at work. A log-off that happens then
// asks nothing, releases the fonts and removes the icon.
TEST_F(LifecycleTest, ACancelledLogOffChangesNothingAndARealOneStillEndsEverything) {
    WritePackage(L"GHSession", 4, 2);
    Start();
    ASSERT_TRUE(WaitFor([&] { return PackageFontTable() == switchedOn; }, 60s));
    ASSERT_TRUE(Settle());

    DWORD_PTR answer = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    ASSERT_TRUE(::SendMessageTimeoutW(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000, &answer));
    ASSERT_TRUE(Settled(window));
    EXPECT_EQ(PackageFontTable(), switchedOn) << "the fonts that were on went";
    EXPECT_TRUE(WaitFor([&] { return TrayIconPresent(window); }, 20s)) << "the icon went";
    EXPECT_TRUE(SwitchAllOn()) << "no font can be switched";

    // The close button asks; No keeps the program.
    Press(kCloseButton);
    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (question = Shown(L"확인")) != nullptr; }, 30s)) << "the close button does nothing";
    ::PostMessageW(question, WM_COMMAND, IDNO, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(question); }, 30s));
    ASSERT_TRUE(Settled(window));

    // The session ends now.
    ASSERT_TRUE(::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    ASSERT_TRUE(::SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000, &answer));
    EXPECT_EQ(Shown(L"확인"), nullptr);
    EXPECT_TRUE(PackageFontTable().empty());
    EXPECT_FALSE(TrayIconPresent(window));
    EXPECT_TRUE(running->Ended(60s)) << running->Describe();
}

// The notice an account asks for, closed by the user: the program ends through its close, so
// the fonts are released and the choices and the settings written.
TEST_F(LifecycleTest, TheServicesNoticeEndsTheProgramThroughItsClose) {
    WritePackage(L"GHNotice", 3, 1);
    Start();
    ASSERT_TRUE(WaitFor([&] { return PackageFontTable() == switchedOn; }, 60s));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(SwitchAllOn());  // and the notice comes before the deferred save, most of the time
    ASSERT_TRUE(SignIn(L"notice"));

    HWND notice = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (auto [candidate, process] : TopLevelWindows(L"#32770")) {
                if (process == running->Id() && ::IsWindowVisible(candidate) && ::GetDlgItem(candidate, kNoticeApprove) &&
                    ::GetDlgItem(candidate, kNoticeClose)) {
                    notice = candidate;
                }
            }
            return notice != nullptr;
        },
        60s))
        << "no notice; " << running->Describe();
    Press(kNoticeClose, notice);

    ASSERT_TRUE(running->Ended(120s)) << running->Describe();
    EXPECT_EQ(running->ExitCode(), 0u);
    EXPECT_TRUE(Logged("CGlyphardDlg::InitOnline() Done & PopUp Denied")) << LogBytes();
    EXPECT_TRUE(Logged("[CGlyphardDlg::OnClose] GH Exited")) << "ended without its close";
    EXPECT_TRUE(PackageFontTable().empty()) << "fonts left in the system's table";
    EXPECT_EQ(SavedOn(), every) << "the last choices were lost";
    EXPECT_EQ(ReadMachineValue(L"AppPath"), folder.wstring()) << "the settings were not written";
}

// A switch of every font that downloads slowly, started with the main window shown and started
// from the tray: the progress is large over the shown window and small in the screen's corner
// while the window is hidden, whichever form it opened with.
TEST_F(LifecycleTest, TheProgressWindowTakesTheFormOfTheMainWindowsVisibility) {
    WriteMachineValue(L"FontFileURL", ServiceUrl() + L"/test/slowfiles/4000/");
    for (const bool startShown : {true, false}) {
        SCOPED_TRACE(startShown ? "started shown" : "started from the tray");
        // Downloads of earlier runs would make the switch quick.
        DeleteFilesIn(folders.catalogueStore);
        DeleteFilesIn(folders.catalogueBase);
        Start();
        ASSERT_TRUE(SignIn(L"demo"));
        ASSERT_TRUE(WaitFor([&] {
            return TextOf(::GetDlgItem(window, kStatusLine)) == L" demo 님이 로그인 하였습니다." &&
                   ::SendMessageW(::GetDlgItem(window, kGroupTree), TVM_GETCOUNT, 0, 0) > 0;
        }, 60s));
        ASSERT_TRUE(Settle());
        Press(kFontsTab);
        if (!startShown) {
            Press(kHideButton);
            ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(window); }, 20s));
        }

        Press(kSwitchAll);
        HWND progress = nullptr;
        const wchar_t* title = startShown ? L"전체 폰트를 활성화 합니다" : L"전체 폰트 활성화";
        ASSERT_TRUE(WaitFor([&] { return (progress = Shown(title)) != nullptr; }, 30s));
        const auto overTheWindow = [&] {
            RECT owner{}, now{};
            ::GetWindowRect(window, &owner);
            ::GetWindowRect(progress, &now);
            return ::IsWindowVisible(progress) && std::abs((now.left + now.right) - (owner.left + owner.right)) <= 2 &&
                   std::abs((now.top + now.bottom) - (owner.top + owner.bottom)) <= 2;
        };
        const auto inTheCorner = [&] {
            RECT area{}, now{};
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
            ::GetWindowRect(progress, &now);
            return ::IsWindowVisible(progress) && now.right == area.right && now.bottom == area.bottom;
        };
        const auto width = [&] {
            RECT now{};
            ::GetWindowRect(progress, &now);
            return now.right - now.left;
        };
        LONG large = 0, small = 0;
        bool shown = startShown;
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(shown ? "the window shown" : "the window hidden");
            if (shown) {
                EXPECT_TRUE(WaitFor(overTheWindow, 20s)) << "not large over the main window";
                large = width();
            } else {
                EXPECT_TRUE(WaitFor(inTheCorner, 20s)) << "not small in the corner";
                small = width();
            }
            if (step == 2) break;
            shown = !shown;
            if (shown) {
                ::PostMessageW(window, kTrayMessage, 176, WM_LBUTTONDBLCLK);
                ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(window) != FALSE; }, 20s));
            } else {
                Press(kHideButton);
                ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(window); }, 20s));
            }
        }
        EXPECT_EQ(small, large / 2) << "the small form is half the large one";

        ::PostMessageW(window, WM_CLOSE, 1, 0);  // a close that asks nothing; the switch stops
        ASSERT_TRUE(running->Ended(120s)) << running->Describe();
    }
}

}  // namespace

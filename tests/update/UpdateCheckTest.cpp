// The real Glyphard.exe's update check at start under Wine, against the local service's update
// channels: the question for a newer build (No starts normally, Yes hands over to the real
// updater, which installs and restarts the program with "noupdate"), no question again for a
// release the updater could not install, the badge for a newer minor version, silence for the
// same or an older one, the pending updater copy, and the about dialog's update button. Every
// wait is bounded.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/update/UpdateTestSupport.h"
#include "winkit/Gdi.h"

namespace {

using namespace update_test;

constexpr int kAboutButton = 1105;
constexpr int kAboutVersion = 1053;
constexpr int kAboutServerVersion = 1064;
constexpr int kAboutUpdateButton = 1070;
constexpr char kCheckLine[] = "[CGlyphardDlg::Glyphard_Update] local : ";
// Where the new-version badge sits on the main window (on the about button's corner).
constexpr RECT kBadge{665, 5, 695, 19};

// The badge's warning colour shows on the screen where the badge sits.
bool BadgeShown(HWND window) {
    winkit::WindowDc screen(nullptr);
    POINT origin{kBadge.left, kBadge.top};
    ::ClientToScreen(window, &origin);
    int red = 0;
    for (int y = 0; y < kBadge.bottom - kBadge.top; ++y) {
        for (int x = 0; x < kBadge.right - kBadge.left; ++x) {
            const COLORREF pixel = ::GetPixel(screen.get(), origin.x + x, origin.y + y);
            red += GetRValue(pixel) > 180 && GetGValue(pixel) < 120 && GetBValue(pixel) < 120 ? 1 : 0;
        }
    }
    return red > 40;
}

class UpdateCheckTest : public UpdateFolderTest {
protected:
    void SetUp() override {
        UpdateFolderTest::SetUp();
        if (HasFatalFailure()) return;
        WriteMachineValue(L"UpdateYN", L"Yes");
        InstallManifest(L"1.8.0.9");
    }

    // Started; the question box when `asked`, otherwise the shown main window.
    HWND StartAndWaitForQuestion(RunningProgram& running) {
        EXPECT_TRUE(running.Started());
        return WaitForMessageBox(running.Id(), L"Glyphard", 60s);
    }
    void Answer(HWND box, int button) { ::PostMessageW(box, WM_COMMAND, button, 0); }
    // Ends the program the quick way: no question, no saves.
    void EndProgram(RunningProgram& running, HWND window) {
        ::PostMessageW(window, WM_CLOSE, static_cast<WPARAM>(-1), 0);
        EXPECT_TRUE(running.Ended(30s)) << running.Describe();
    }
    bool Logged(const std::string& text) const { return LogBytes().find(text) != std::string::npos; }
    // The about dialog of the running program, opened with its button.
    HWND OpenAbout(const RunningProgram& running, HWND window) {
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(kAboutButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, kAboutButton)));
        HWND about = nullptr;
        WaitFor([&] { return (about = ShownWindowOf(running.Id(), L"#32770", L"Glyphard 정보")) != nullptr; }, 30s);
        return about;
    }
};

TEST_F(UpdateCheckTest, ANewerBuildAsksAndNoStartsTheProgramNormally) {
    UseChannel(L"build");
    RunningProgram running(program, L"", folder.wstring());
    HWND box = StartAndWaitForQuestion(running);
    ASSERT_NE(box, nullptr) << "no question; " << running.Describe();
    EXPECT_EQ(TextOfItem(box, 0xFFFF), kQuestion);
    Answer(box, IDNO);
    HWND window = running.WaitForShownMainWindow(60s);
    ASSERT_NE(window, nullptr) << running.Describe();
    EXPECT_TRUE(Logged(std::string(kCheckLine) + "1, server : 1"));
    EXPECT_FALSE(ShownWindowOf(0, L"#32770", kUpdaterTitle));

    // The about dialog offers the build: the installed version, and the update button.
    HWND about = OpenAbout(running, window);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(TextOfItem(about, kAboutServerVersion), L"1.8.0.10");
    EXPECT_EQ(TextOfItem(about, kAboutVersion), L"1.0.0.1");
    EXPECT_TRUE(ControlShown(about, kAboutUpdateButton));
    ::PostMessageW(about, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(about); }, 20s));
    EndProgram(running, window);
}

TEST_F(UpdateCheckTest, YesHandsOverToTheUpdaterWhichRestartsTheProgramWithoutAQuestion) {
    UseChannel(L"build");
    RunningProgram running(program, L"", folder.wstring());
    HWND box = StartAndWaitForQuestion(running);
    ASSERT_NE(box, nullptr) << running.Describe();
    Answer(box, IDYES);
    ASSERT_TRUE(running.Ended(30s)) << "the program goes when the updater starts";
    EXPECT_EQ(running.ExitCode(), 0u);

    // The updater installs the build and starts the program again with "noupdate": no
    // question, and the updater's new copy put in place.
    ASSERT_TRUE(WaitFor([&] { return InstalledVersion() == L"1.8.0.10"; }, 90s)) << "the updater did not install";
    EXPECT_TRUE(Has(L"Release.txt"));
    HWND restarted = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (auto [window, process] : MainWindows())
                if (::IsWindowVisible(window)) restarted = window;
            return restarted != nullptr;
        },
        90s))
        << "the program was not restarted";
    const DWORD restartedProcess = ProcessOf(restarted);
    EXPECT_EQ(ShownWindowOf(restartedProcess, L"#32770", L"Glyphard"), nullptr) << "asked again after the update";
    EXPECT_TRUE(WaitFor([&] { return !Has(L"update\\GlyphardUpdater.exe.zip"); }, 30s));
    EXPECT_EQ(Bytes(L"GlyphardUpdater.exe"), ReleaseFile(L"20261216_1.8.0.10", L"GlyphardUpdater.exe.zip"));
    EXPECT_EQ(LogBytes().find(kCheckLine), std::string::npos) << "\"noupdate\" sends no request";
    ::PostMessageW(restarted, WM_CLOSE, static_cast<WPARAM>(-1), 0);
    WaitFor([&] { return MainWindows().empty(); }, 30s);
}

// The updater cannot install the release (a file for a subfolder that does not exist) and says
// so; the next start does not ask about that release again, the about dialog still offers it,
// and a different release is asked about.
TEST_F(UpdateCheckTest, AReleaseThatCouldNotInstallIsNotAskedAboutAgain) {
    std::filesystem::remove_all(folder / L"docs");
    UseChannel(L"build");
    {
        RunningProgram running(program, L"", folder.wstring());
        HWND box = StartAndWaitForQuestion(running);
        ASSERT_NE(box, nullptr) << running.Describe();
        Answer(box, IDYES);
        ASSERT_TRUE(running.Ended(30s));
    }
    HWND told = WaitForAnyMessageBox(kUpdaterTitle, 90s);
    ASSERT_NE(told, nullptr) << "the updater did not say why";
    EXPECT_NE(TextOfItem(told, 0xFFFF).find(L"docs_Guide.txt_0001"), std::wstring::npos);
    ::PostMessageW(told, WM_COMMAND, IDOK, 0);
    HWND restarted = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (auto [window, process] : MainWindows())
                if (::IsWindowVisible(window)) restarted = window;
            return restarted != nullptr;
        },
        90s))
        << "the program was not restarted";
    ::PostMessageW(restarted, WM_CLOSE, static_cast<WPARAM>(-1), 0);
    ASSERT_TRUE(WaitFor([&] { return MainWindows().empty(); }, 30s));
    EXPECT_EQ(InstalledVersion(), L"1.8.0.9");
    EXPECT_FALSE(Has(L"Release.txt"));

    {
        RunningProgram running(program, L"", folder.wstring());
        HWND window = running.WaitForShownMainWindow(60s);
        ASSERT_NE(window, nullptr) << "asked again, or no window; " << running.Describe();
        EXPECT_EQ(ShownWindowOf(running.Id(), L"#32770", L"Glyphard"), nullptr) << "asked again";
        EXPECT_TRUE(Logged("1.8.0.10 could not be installed before"));
        HWND about = OpenAbout(running, window);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(TextOfItem(about, kAboutServerVersion), L"1.8.0.10");
        EXPECT_TRUE(ControlShown(about, kAboutUpdateButton)) << "the about dialog still offers it";
        ::PostMessageW(about, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(about); }, 20s));
        EndProgram(running, window);
    }

    UseChannel(L"two");
    RunningProgram running(program, L"", folder.wstring());
    HWND box = StartAndWaitForQuestion(running);
    ASSERT_NE(box, nullptr) << "a different release is asked about; " << running.Describe();
    Answer(box, IDNO);
    HWND window = running.WaitForShownMainWindow(60s);
    ASSERT_NE(window, nullptr);
    EndProgram(running, window);
}

TEST_F(UpdateCheckTest, ANewerMinorVersionOnlyPaintsTheBadge) {
    UseChannel(L"minor");
    RunningProgram running(program, L"", folder.wstring());
    HWND window = running.WaitForShownMainWindow(60s);
    ASSERT_NE(window, nullptr) << running.Describe();
    EXPECT_TRUE(Logged(std::string(kCheckLine) + "1, server : 1"));
    EXPECT_EQ(ShownWindowOf(running.Id(), L"#32770", L"Glyphard"), nullptr) << "no question for a new version";
    EXPECT_TRUE(WaitFor([&] { return Settled(window) && BadgeShown(window); }, 20s)) << "no badge on the screen";

    HWND about = OpenAbout(running, window);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(TextOfItem(about, kAboutVersion), L"1.0.0.1 -> 1.9.0.0");
    EXPECT_TRUE(ControlShown(about, kAboutUpdateButton));
    ::PostMessageW(about, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(about); }, 20s));
    EndProgram(running, window);
}

TEST_F(UpdateCheckTest, TheSameOrAnOlderVersionChangesNothing) {
    for (const wchar_t* channel : {L"same", L"older"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(channel)));
        UseChannel(channel);
        RunningProgram running(program, L"", folder.wstring());
        HWND window = running.WaitForShownMainWindow(60s);
        ASSERT_NE(window, nullptr) << running.Describe();
        EXPECT_TRUE(Logged(std::string(kCheckLine) + "1, server : 1"));
        EXPECT_EQ(ShownWindowOf(running.Id(), L"#32770", L"Glyphard"), nullptr);
        ASSERT_TRUE(Settled(window));
        EXPECT_FALSE(BadgeShown(window));
        EndProgram(running, window);
    }
}

TEST_F(UpdateCheckTest, WithoutAnInstalledManifestTheUserIsAsked) {
    std::filesystem::remove(folder / L"GlyphardUpdater.dat");
    UseChannel(L"older");
    RunningProgram running(program, L"", folder.wstring());
    HWND box = StartAndWaitForQuestion(running);
    ASSERT_NE(box, nullptr) << running.Describe();
    Answer(box, IDNO);
    HWND window = running.WaitForShownMainWindow(60s);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Logged(std::string(kCheckLine) + "0, server : 1"));
    EndProgram(running, window);
}

// "noupdate" and UpdateYN "No" send no request, but the updater's new copy is still put in place
// when a pinned publisher signed it and it is no older; any other copy is deleted, the updater kept.
TEST_F(UpdateCheckTest, WithoutTheCheckOnlyASignedUpdaterCopyIsPutInPlace) {
    UseChannel(L"build");
    const std::string original = Bytes(L"GlyphardUpdater.exe");
    struct Case {
        const wchar_t* arguments;
        const wchar_t* updateYN;
        std::wstring release;
        const wchar_t* file;
        bool installed;
    };
    const Case cases[] = {
        {L"noupdate", L"Yes", L"20261221_1.8.0.12", L"Foreign.dll_0001", false},
        // Signed by the pinned publisher, but older than the updater in place.
        {L"", L"No", L"20261225_1.8.0.16", L"GlyphardUpdater.exe.zip", false},
        {L"", L"No", L"20261216_1.8.0.10", L"GlyphardUpdater.exe.zip", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.file)));
        WriteMachineValue(L"UpdateYN", c.updateYN);
        const std::string copy = ReleaseFile(c.release, c.file);
        std::ofstream(folder / L"update\\GlyphardUpdater.exe.zip", std::ios::binary) << copy;
        RunningProgram running(program, c.arguments, folder.wstring());
        HWND window = running.WaitForShownMainWindow(60s);
        ASSERT_NE(window, nullptr) << running.Describe();
        EXPECT_EQ(LogBytes().find(kCheckLine), std::string::npos) << "a manifest was requested";
        EXPECT_FALSE(Has(L"update\\GlyphardUpdater.exe.zip"));
        EXPECT_EQ(Bytes(L"GlyphardUpdater.exe"), c.installed ? copy : original);
        EndProgram(running, window);
    }
}

// An updater that is missing or is no program: after the about dialog's button or the start's
// Yes, the user is told and the program goes on running.
TEST_F(UpdateCheckTest, AnUpdaterThatDoesNotStartIsToldAndTheProgramGoesOn) {
    const std::wstring notStarted =
        L"업데이트 프로그램(GlyphardUpdater.exe)을 시작하지 못했습니다.\nGlyphard를 다시 설치하여 주십시오.";
    struct Case {
        const char* name;
        bool fromAbout;  // else the start's question
        bool missing;    // else a file that is no program
    };
    const Case cases[] = {
        {"about, missing", true, true},
        {"about, no program", true, false},
        {"start, no program", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / L"GlyphardUpdater.exe");
        if (!c.missing) std::ofstream(folder / L"GlyphardUpdater.exe", std::ios::binary) << "not a program";
        UseChannel(c.fromAbout ? L"minor" : L"build");
        RunningProgram running(program, L"", folder.wstring());
        HWND window = nullptr;
        if (c.fromAbout) {
            window = running.WaitForShownMainWindow(60s);
            ASSERT_NE(window, nullptr) << running.Describe();
            HWND about = OpenAbout(running, window);
            ASSERT_NE(about, nullptr);
            ASSERT_TRUE(ControlShown(about, kAboutUpdateButton));
            ::PostMessageW(about, WM_COMMAND, MAKEWPARAM(kAboutUpdateButton, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(about, kAboutUpdateButton)));
        } else {
            HWND question = StartAndWaitForQuestion(running);
            ASSERT_NE(question, nullptr) << running.Describe();
            Answer(question, IDYES);
        }
        HWND told = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            told = ShownWindowOf(running.Id(), L"#32770", L"Glyphard");
            return (told != nullptr && TextOfItem(told, 0xFFFF) == notStarted) || running.Ended(0ms);
        }, 60s));
        ASSERT_FALSE(running.Ended(0ms)) << "nothing told; " << running.Describe();
        Answer(told, IDOK);
        if (window == nullptr) window = running.WaitForShownMainWindow(60s);
        ASSERT_NE(window, nullptr) << running.Describe();
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(told) && Settled(window); }, 30s));
        EXPECT_FALSE(running.Ended(0ms)) << running.Describe();
        EXPECT_TRUE(::IsWindowVisible(window));
        EndProgram(running, window);
    }
}

// A package named on the command line while the service offers a build: the installation's
// dialog comes first and alone, the update question only once it has closed.
TEST_F(UpdateCheckTest, AnInstallationAtStartEndsBeforeTheUpdateQuestion) {
    UseChannel(L"build");
    common::XmlNode package;
    package.name = L"hanva";
    package.AppendChild(L"PackageName", L"시작 패키지");
    package.AppendChild(L"PackageCode", L"T900");
    std::filesystem::create_directories(folder / L"설치할 패키지");
    const std::wstring packageFile = (folder / L"설치할 패키지" / L"Package.pck").wstring();
    ASSERT_TRUE(common::XML_Save(packageFile, package));

    RunningProgram running(program, L"install \"" + packageFile + L"\"", folder.wstring());
    ASSERT_TRUE(running.Started());
    HWND install = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (install = ShownWindowOf(running.Id(), L"#32770", L"패키지 설치")) != nullptr; }, 60s))
        << running.Describe();
    EXPECT_EQ(ShownWindowOf(running.Id(), L"#32770", L"Glyphard"), nullptr) << "the update question is open beneath";
    // The close box of the installation's dialog.
    ::PostMessageW(install, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(397, 24));
    ::PostMessageW(install, WM_LBUTTONUP, 0, MAKELPARAM(397, 24));
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(install) || !::IsWindowVisible(install); }, 30s));

    HWND question = WaitForMessageBox(running.Id(), L"Glyphard", 60s);
    ASSERT_NE(question, nullptr) << "no update question after the installation; " << running.Describe();
    EXPECT_EQ(TextOfItem(question, 0xFFFF), kQuestion);
    EXPECT_EQ(ShownWindowOf(running.Id(), L"#32770", L"패키지 설치"), nullptr);
    Answer(question, IDNO);
    HWND window = running.WaitForShownMainWindow(60s);
    ASSERT_NE(window, nullptr) << running.Describe();
    ASSERT_TRUE(Settled(window));
    EXPECT_FALSE(running.Ended(0ms));
    EndProgram(running, window);
}

// The about dialog's update button: the settings and the library are written, the updater starts
// and the program ends.
TEST_F(UpdateCheckTest, TheAboutDialogsUpdateButtonSavesFirstAndHandsOver) {
    UseChannel(L"minor");
    RunningProgram running(program, L"", folder.wstring());
    HWND window = running.WaitForShownMainWindow(60s);
    ASSERT_NE(window, nullptr) << running.Describe();
    ASSERT_EQ(ReadMachineValue(L"AppPath"), L"<missing>") << "the settings are written at close only";
    HWND about = OpenAbout(running, window);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(ControlShown(about, kAboutUpdateButton));
    ::PostMessageW(about, WM_COMMAND, MAKEWPARAM(kAboutUpdateButton, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(about, kAboutUpdateButton)));
    ASSERT_TRUE(running.Ended(30s)) << running.Describe();
    EXPECT_EQ(running.ExitCode(), 0u);
    EXPECT_EQ(ReadMachineValue(L"AppPath"), folder.wstring()) << "the settings were not saved first";

    // The updater started: "minor" is newer than the installed manifest, so it installs it and
    // restarts the program.
    ASSERT_TRUE(WaitFor([&] { return InstalledVersion() == L"1.9.0.0"; }, 90s)) << "no updater ran";
    HWND restarted = nullptr;
    WaitFor(
        [&] {
            for (auto [candidate, process] : MainWindows())
                if (::IsWindowVisible(candidate)) restarted = candidate;
            return restarted != nullptr;
        },
        90s);
    if (restarted != nullptr) ::PostMessageW(restarted, WM_CLOSE, static_cast<WPARAM>(-1), 0);
    WaitFor([&] { return MainWindows().empty(); }, 30s);
}

}  // namespace

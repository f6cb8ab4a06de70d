// The real GlyphardUpdater.exe under Wine against the local service's update channels, with a
// probe in the place of Glyphard.exe that notes how it was restarted: what it installs and what
// it refuses, its window's counters, cancelling, waiting for the main program, one updater at
// a time. Every wait is bounded.
#include "SilentListener.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "UpdateTestSupport.h"

namespace {

using namespace update_test;

constexpr int kOverallBar = 1001;
constexpr int kFileName = 1007;
constexpr int kFileCount = 1008;
constexpr int kByteCount = 1009;
constexpr POINT kSecondCancelButton{313 + 38, 157 + 14};
constexpr wchar_t kWaitingText[] = L"Glyphard가 끝나기를 기다리는 중입니다.";

class UpdaterWindowTest : public UpdateFolderTest {
protected:
    void SetUp() override {
        UpdateFolderTest::SetUp();
        if (HasFatalFailure()) return;
        // The probe stands in for the main program the updater restarts.
        ASSERT_TRUE(::CopyFileW(HostPathForWine(GH_RESTART_PROBE_EXE).c_str(), program.c_str(), FALSE));
        InstallManifest(L"1.8.0.9");
    }

    // Started from another working directory: the updater works in its own module's folder.
    std::unique_ptr<RunningProgram> StartUpdater() {
        auto running = std::make_unique<RunningProgram>(updater, L"", std::filesystem::temp_directory_path().wstring());
        EXPECT_TRUE(running->Started());
        return running;
    }
    HWND WaitForUpdaterWindow(const RunningProgram& running) {
        HWND window = nullptr;
        WaitFor([&] { return (window = ShownWindowOf(running.Id(), L"#32770", kUpdaterTitle)) != nullptr; }, 30s);
        return window;
    }
    // The restart the updater ends with, as the probe noted it.
    std::string Restart() {
        WaitFor([&] { return !Bytes(L"restarted.txt").empty(); }, 30s);
        return Bytes(L"restarted.txt");
    }
    void ExpectInstalledAsServed(const std::wstring& installed, const std::wstring& release, const std::wstring& name) {
        EXPECT_TRUE(Has(installed)) << testing::PrintToString(installed);
        EXPECT_EQ(Bytes(installed), ReleaseFile(release, name)) << testing::PrintToString(installed);
    }
};

TEST_F(UpdaterWindowTest, InstallsANewerBuildAndRestartsTheProgram) {
    UseChannel(L"build");
    auto running = StartUpdater();
    ASSERT_TRUE(running->Ended(60s)) << "the updater did not end";
    EXPECT_EQ(running->ExitCode(), 0u);

    const std::wstring release = L"20261216_1.8.0.10";
    ExpectInstalledAsServed(L"Release.txt", release, L"Release.txt_0001");
    ExpectInstalledAsServed(L"docs\\Guide.txt", release, L"docs_Guide.txt_0001");
    ExpectInstalledAsServed(L"GlyphardTool.exe", release, L"GlyphardTool.exe_0001");
    // Its own new program waits for the main program's next start.
    ExpectInstalledAsServed(L"update\\GlyphardUpdater.exe.zip", release, L"GlyphardUpdater.exe.zip");
    EXPECT_FALSE(Has(L"update\\Release.txt_0001"));
    EXPECT_EQ(InstalledVersion(), L"1.8.0.10");
    EXPECT_EQ(Restart(), "noupdate");
}

// Subfolders are not made: the file fails without a word, and the release is offered again.
TEST_F(UpdaterWindowTest, AFileForAMissingSubfolderFailsAndTheUpdateStaysOffered) {
    std::filesystem::remove_all(folder / L"docs");
    UseChannel(L"build");
    auto running = StartUpdater();
    ASSERT_TRUE(running->Ended(60s)) << "the updater did not end (a message box?)";
    EXPECT_EQ(Restart(), "noupdate");
    EXPECT_TRUE(Has(L"Release.txt"));
    EXPECT_FALSE(Has(L"docs"));
    EXPECT_EQ(InstalledVersion(), L"1.8.0.9");
}

TEST_F(UpdaterWindowTest, NothingToDoWhenTheManifestsAreTheSameOrTheOfferIsOlder) {
    for (const wchar_t* channel : {L"build", L"older"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(channel)));
        std::filesystem::remove(folder / L"restarted.txt");
        UseChannel(channel);
        if (std::wstring(channel) == L"build") {
            InstallServedManifest(L"build");
        } else {
            InstallManifest(L"1.8.0.9");
        }
        const std::string installed = Bytes(L"GlyphardUpdater.dat");
        auto running = StartUpdater();
        ASSERT_TRUE(running->Ended(60s));
        EXPECT_EQ(Restart(), "noupdate");
        EXPECT_FALSE(Has(L"Release.txt"));
        EXPECT_FALSE(Has(L"update\\Release.txt_0001")) << "nothing was downloaded";
        EXPECT_EQ(Bytes(L"GlyphardUpdater.dat"), installed);
    }
}

TEST_F(UpdaterWindowTest, RefusesUnsignedForeignAndEscapingFilesAndSaysSo) {
    WriteMachineValue(L"UpdatePermission", L"hostile");
    std::ofstream(folder / L"Package.dat", std::ios::binary) << "the user's library";
    std::ofstream(folder / L"GHlog.txt", std::ios::binary) << "the user's log";
    auto running = StartUpdater();
    HWND box = WaitForMessageBox(running->Id(), kUpdaterTitle, 60s);
    ASSERT_NE(box, nullptr) << "no message about the refused files; " << running->Describe();
    EXPECT_EQ(TextOfItem(box, 0xFFFF), kRefusedText);
    EXPECT_FALSE(Has(L"restarted.txt")) << "the user is told before the program restarts";
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(running->Ended(30s));
    EXPECT_EQ(Restart(), "noupdate");

    const std::wstring release = L"20261221_1.8.0.12";
    ExpectInstalledAsServed(L"Good.txt", release, L"Good.txt_0001");
    ExpectInstalledAsServed(L"Signed.exe", release, L"Signed.exe_0001");
    for (const wchar_t* refused : {L"Unsigned.exe", L"Foreign.dll", L"Altered.exe", L"Fake.exe", L"Hidden.txt",
                                   L"Escape.txt", L"a\\Escape.txt", L"x.txt"}) {
        EXPECT_FALSE(Has(refused)) << testing::PrintToString(std::wstring(refused));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / L"Escape.txt"));
    for (const wchar_t* download :
         {L"Unsigned.exe_0001", L"Foreign.dll_0001", L"Altered.exe_0001", L"Fake.exe_0001", L"Hidden.txt_0001"}) {
        EXPECT_FALSE(Has(std::wstring(L"update\\") + download)) << "a refused download is not kept";
    }
    EXPECT_EQ(Bytes(L"Package.dat"), "the user's library");
    EXPECT_EQ(Bytes(L"GHlog.txt"), "the user's log");
    EXPECT_EQ(InstalledVersion(), L"1.8.0.9") << "an incomplete update is offered again";
}

TEST_F(UpdaterWindowTest, TheWindowCountsFilesAndBytesOfTwoFiles) {
    UseChannel(L"two");
    auto running = StartUpdater();
    HWND window = WaitForUpdaterWindow(*running);
    ASSERT_NE(window, nullptr) << running->Describe();
    RECT bounds{};
    ::GetClientRect(window, &bounds);
    EXPECT_EQ(bounds.right, 414);
    EXPECT_EQ(bounds.bottom, 300);

    // Every state the window shows, until it closes: files started, bytes, the overall bar.
    std::set<std::tuple<std::wstring, std::wstring, int>> seen;
    WaitFor(
        [&] {
            if (!::IsWindow(window)) return true;
            seen.emplace(TextOfItem(window, kFileCount), TextOfItem(window, kByteCount),
                         static_cast<int>(::SendDlgItemMessageW(window, kOverallBar, PBM_GETPOS, 0, 0)));
            return false;
        },
        60s);
    ASSERT_TRUE(running->Ended(30s));
    bool firstFile = false;
    bool afterFirstFile = false;
    for (const auto& [files, bytes, bar] : seen) {
        firstFile = firstFile || files == L"( 1 / 2 )";
        afterFirstFile = afterFirstFile || (bytes == L"( 100 / 400 )" && bar == 25);
    }
    EXPECT_TRUE(firstFile) << "the first file was never counted as \"( 1 / 2 )\"";
    EXPECT_TRUE(afterFirstFile) << "after the first file: \"( 100 / 400 )\" with the bar at 25 was never shown";
    ExpectInstalledAsServed(L"One.bin", L"20261220_1.8.0.11", L"One.bin_0001");
    ExpectInstalledAsServed(L"Two.bin", L"20261220_1.8.0.11", L"Two.bin_0001");
    EXPECT_EQ(InstalledVersion(), L"1.8.0.11");
    EXPECT_EQ(Restart(), "noupdate");
}

TEST_F(UpdaterWindowTest, KeysDoNotCloseItAndCancelInstallsNothing) {
    UseChannel(L"slow");
    auto running = StartUpdater();
    HWND window = WaitForUpdaterWindow(*running);
    ASSERT_NE(window, nullptr) << running->Describe();
    ASSERT_TRUE(WaitFor([&] { return TextOfItem(window, kByteCount).find(L"( 0 /") == std::wstring::npos &&
                                     !TextOfItem(window, kByteCount).empty(); },
                        30s))
        << "no bytes arrived";

    // Escape, Enter and Alt+F4 are swallowed.
    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    ::PostMessageW(window, WM_COMMAND, IDOK, 0);
    ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    // A press on a button released elsewhere does not cancel.
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kSecondCancelButton.x, kSecondCancelButton.y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(20, 280));
    ASSERT_TRUE(Settled(window));
    EXPECT_FALSE(running->Ended(0ms)) << "the window closed without a cancel";

    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kSecondCancelButton.x, kSecondCancelButton.y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(kSecondCancelButton.x, kSecondCancelButton.y));
    ASSERT_TRUE(running->Ended(30s)) << "cancel did not end the update";
    EXPECT_EQ(Restart(), "noupdate");
    EXPECT_FALSE(Has(L"Slow.bin"));
    EXPECT_FALSE(Has(L"update\\Slow.bin_0001")) << "an aborted download is not kept";
    EXPECT_EQ(InstalledVersion(), L"1.8.0.9");
}

TEST_F(UpdaterWindowTest, WaitsForTheMainProgramBeforeReplacingAnything) {
    UseChannel(L"build");
    auto mainProgram = std::make_unique<RunningProgram>(program, L"stay", folder.wstring());
    ASSERT_TRUE(mainProgram->Started());
    auto running = StartUpdater();
    HWND window = WaitForUpdaterWindow(*running);
    ASSERT_NE(window, nullptr) << running->Describe();
    ASSERT_TRUE(WaitFor([&] { return TextOfItem(window, kFileName) == kWaitingText; }, 30s))
        << "it did not wait for the main program";
    EXPECT_TRUE(Has(L"update\\Release.txt_0001")) << "downloads go on meanwhile";
    EXPECT_FALSE(Has(L"Release.txt"));
    EXPECT_EQ(InstalledVersion(), L"1.8.0.9");

    mainProgram.reset();  // ends it
    ASSERT_TRUE(running->Ended(90s)) << "it still shows " << testing::PrintToString(TextOfItem(window, kFileName))
                                     << testing::PrintToString(TextOfItem(window, kByteCount));
    EXPECT_TRUE(Has(L"Release.txt"));
    EXPECT_EQ(InstalledVersion(), L"1.8.0.10");
}

// The main program is known by its process: a mutex of its name that another program made
// first, and a program of the same file name elsewhere, hold nothing back.
TEST_F(UpdaterWindowTest, AnotherProgramWithTheMainProgramsNamesHoldsNothingBack) {
    UseChannel(L"build");
    winkit::KernelHandle taken(::CreateMutexW(nullptr, FALSE, L"Glyphard"));
    ASSERT_TRUE(taken);
    const std::filesystem::path elsewhere = folder / L"docs" / L"Glyphard.exe";
    ASSERT_TRUE(::CopyFileW(program.c_str(), elsewhere.wstring().c_str(), FALSE));
    RunningProgram namesake(elsewhere.wstring(), L"stay", folder.wstring());
    ASSERT_TRUE(namesake.Started());

    auto running = StartUpdater();
    ASSERT_TRUE(running->Ended(30s)) << "the updater waited for a program that is not the main program";
    EXPECT_TRUE(Has(L"Release.txt"));
    EXPECT_EQ(InstalledVersion(), L"1.8.0.10");
    EXPECT_EQ(Restart(), "noupdate");
}

// The updater runs with the main program's rights: addresses and a channel set only in the
// per-user key are never asked. The defaults stand, and nothing answers there.
TEST_F(UpdaterWindowTest, AnAddressSetOnlyForTheUserIsNeverContacted) {
    SilentListener listener;
    ASSERT_TRUE(listener.Listening());
    for (const wchar_t* name : {L"GlyphardURL", L"UpdateURL", L"UpdatePermission"}) {
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, name);
    }
    struct UserValues {
        ~UserValues() { ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey); }
    } removeAfterwards;
    WriteUserValue(L"GlyphardURL", listener.Url());
    WriteUserValue(L"UpdateURL", listener.Url() + L"/update2/");
    WriteUserValue(L"UpdatePermission", L"build");

    auto running = StartUpdater();
    ASSERT_TRUE(running->Ended(60s)) << "the updater did not end";
    EXPECT_EQ(Restart(), "noupdate");
    EXPECT_EQ(listener.Connections(), 0) << "the updater connected to the per-user address";
    EXPECT_FALSE(Has(L"Release.txt"));
    EXPECT_EQ(InstalledVersion(), L"1.8.0.9");
}

TEST_F(UpdaterWindowTest, ASecondUpdaterEndsAtOnce) {
    UseChannel(L"build");
    winkit::KernelHandle first(::CreateMutexW(nullptr, FALSE, L"GlyphardUpdater"));
    auto running = StartUpdater();
    ASSERT_TRUE(running->Ended(30s));
    EXPECT_EQ(running->ExitCode(), 0u);
    EXPECT_FALSE(Has(L"restarted.txt"));
    EXPECT_FALSE(Has(L"Release.txt"));
}

}  // namespace

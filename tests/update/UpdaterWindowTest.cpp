// The real GlyphardUpdater.exe under Wine against the local service's update channels, with a
// probe in the place of Glyphard.exe that notes how it was restarted: a release installs whole
// or not at all (and the user is told which file stopped it and why), its window's counters,
// cancelling, waiting for the main program, putting back an install a crash cut short, one
// updater at a time. Every wait is bounded.
#include "tests/support/SilentListener.h"
#include "common/settings/ProgramInstance.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "tests/update/UpdateTestSupport.h"
#include "common/update/InstallFailure.h"
#include "common/update/UpdateManifest.h"
#include "common/update/UpdaterRecords.h"

using common::update::FailureMessage;
using common::update::InstallFailure;
namespace reason = common::update::reason;

namespace {

using namespace update_test;

// These ids belong to controls in the updater's own dialog, which the tests read from outside its
// process.
constexpr int kOverallBar = 1001;
constexpr int kFileName = 1007;
constexpr int kFileCount = 1008;
constexpr int kByteCount = 1009;
// A point in client coordinates, 351 across and 171 down, sent as the position in posted mouse
// messages.
constexpr POINT kSecondCancelButton{313 + 38, 157 + 14};
constexpr wchar_t kWaitingText[] = L"Glyphard가 끝나기를 기다리는 중입니다.";

class UpdaterWindowTest : public UpdateFolderTest {
protected:
    void SetUp() override {
        UpdateFolderTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the copy below would run on a folder that was never prepared.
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
    // A release that does not install: the message names the file and the reason before the
    // program restarts; then nothing of the release is left and the failure is recorded.
    void ExpectStoppedAt(RunningProgram& running, const InstallFailure& failure) {
        HWND box = WaitForMessageBox(running.Id(), kUpdaterTitle, 60s);
        ASSERT_NE(box, nullptr) << "no message about the failed update; " << running.Describe();
        EXPECT_EQ(TextOfItem(box, 0xFFFF), FailureMessage(failure, true));
        EXPECT_FALSE(Has(L"restarted.txt")) << "the user is told before the program restarts";
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(running.Ended(30s));
        EXPECT_EQ(Restart(), "noupdate");
        EXPECT_EQ(InstalledVersion(), L"1.8.0.9") << "the installed manifest stays";
        EXPECT_FALSE(Has(L"update\\UpdateJournal.dat"));
        EXPECT_FALSE(Has(L"update\\previous"));
        EXPECT_TRUE(Has(L"update\\UpdateFailure.dat"));
        for (const auto& item : std::filesystem::directory_iterator(folder / L"update")) {
            const std::wstring name = item.path().filename().wstring();
            EXPECT_TRUE(name == L"GlyphardUpdater.dat" || name == L"UpdateFailure.dat")
                << "left in \"update\": " << testing::PrintToString(name);
        }
    }
};

TEST_F(UpdaterWindowTest, InstallsANewerBuildAndRestartsTheProgram) {
    UseChannel(L"build");
    Write(L"Release.txt", "the installed release text");
    Write(L"update\\UpdateFailure.dat", "an earlier failure");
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
    // The old files, the journal and the record of an earlier failure are gone.
    EXPECT_FALSE(Has(L"update\\previous"));
    EXPECT_FALSE(Has(L"update\\UpdateJournal.dat"));
    EXPECT_FALSE(Has(L"update\\UpdateFailure.dat"));
}

// Subfolders are not made: the release stops before anything is fetched, and nothing of it is
// installed, not even the files that could be.
TEST_F(UpdaterWindowTest, AFileForAMissingSubfolderStopsTheWholeRelease) {
    std::filesystem::remove_all(folder / L"docs");
    UseChannel(L"build");
    auto running = StartUpdater();
    ExpectStoppedAt(*running, InstallFailure{L"docs_Guide.txt_0001", reason::FolderMissing()});
    EXPECT_FALSE(Has(L"Release.txt"));
    EXPECT_FALSE(Has(L"GlyphardTool.exe"));
    EXPECT_FALSE(Has(L"docs"));
}

// The file arrives whole as the service sends it, but shorter than its FILESIZE: nothing of the
// release is installed.
TEST_F(UpdaterWindowTest, AFileCutShortOfItsListedSizeInstallsNothing) {
    UseChannel(L"short");
    auto running = StartUpdater();
    ExpectStoppedAt(*running, InstallFailure{L"Short.bin_0001", reason::SizeDiffers(10, 100000)});
    EXPECT_FALSE(Has(L"Release.txt"));
    EXPECT_FALSE(Has(L"Short.bin"));
}

// A file in use cannot be moved aside: every file replaced before it is put back.
TEST_F(UpdaterWindowTest, AFileInUsePutsBackWhatWasReplaced) {
    UseChannel(L"build");
    Write(L"Release.txt", "the installed release text");
    Write(L"docs\\Guide.txt", "the installed guide");
    winkit::FileHandle inUse(::CreateFileW((folder / L"docs\\Guide.txt").wstring().c_str(), GENERIC_READ, 0, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(inUse);
    auto running = StartUpdater();
    ExpectStoppedAt(*running, InstallFailure{L"docs_Guide.txt_0001", reason::CannotReplace(ERROR_SHARING_VIOLATION)});
    inUse.reset();
    EXPECT_EQ(Bytes(L"Release.txt"), "the installed release text");
    EXPECT_EQ(Bytes(L"docs\\Guide.txt"), "the installed guide");
    EXPECT_FALSE(Has(L"GlyphardTool.exe"));
}

TEST_F(UpdaterWindowTest, NothingToDoWhenTheManifestsAreTheSameOrTheOfferIsOlder) {
    for (const wchar_t* channel : {L"build", L"older"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(channel)));
        // Both rounds share one folder. A note left by the first would make Restart() return at
        // once in the second, without any proof of a new restart.
        std::filesystem::remove(folder / L"restarted.txt");
        UseChannel(channel);
        if (std::wstring(channel) == L"build") {
            // The served manifest itself is installed, because an equal version is not enough: a
            // manifest with the same version but other content counts as an update.
            InstallServedManifest(L"build");
        } else {
            InstallManifest(L"1.8.0.9");
        }
        // Comparing the raw bytes also catches a manifest that was rewritten with the same
        // version, which InstalledVersion() would not show.
        const std::string installed = Bytes(L"GlyphardUpdater.dat");
        auto running = StartUpdater();
        ASSERT_TRUE(running->Ended(60s));
        EXPECT_EQ(Restart(), "noupdate");
        EXPECT_FALSE(Has(L"Release.txt"));
        EXPECT_FALSE(Has(L"update\\Release.txt_0001")) << "nothing was downloaded";
        EXPECT_EQ(Bytes(L"GlyphardUpdater.dat"), installed);
    }
}

// Each release has a good file first and then one that must not install: the release stops at
// that one, and the good file is not installed either.
TEST_F(UpdaterWindowTest, AReleaseWithAnUnsignedForeignOrEscapingFileInstallsNothing) {
    struct Case {
        const wchar_t* channel;
        const wchar_t* file;
        std::wstring reason;
    };
    const Case cases[] = {
        {L"unsigned", L"Unsigned.exe_0001", reason::SignatureRefused()},
        {L"foreign", L"Foreign.dll_0001", reason::SignatureRefused()},
        {L"altered", L"Altered.exe_0001", reason::SignatureRefused()},
        {L"fake", L"Fake.exe_0001", reason::SignatureRefused()},      // a text file named as a program
        {L"hidden", L"Hidden.txt_0001", reason::SignatureRefused()},  // a program named as a text file
        {L"escape", L".._Escape.txt_0001", reason::NameRefused()},
        {L"document", L"Package.dat._0001", reason::OutsideTheProgramFolder()},  // the system drops the dot
        {L"twice", L"Good.txt_0001", reason::ListedTwice()},
    };
    Write(L"Package.dat", "the user's library");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.channel)));
        std::filesystem::remove(folder / L"restarted.txt");
        std::filesystem::remove(folder / L"update\\UpdateFailure.dat");
        UseChannel(c.channel);
        auto running = StartUpdater();
        ExpectStoppedAt(*running, InstallFailure{c.file, c.reason});
        EXPECT_FALSE(Has(L"Good.txt"));
        EXPECT_EQ(Bytes(L"Package.dat"), "the user's library");
        EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / L"Escape.txt"));
    }
}

// An old program signed by the pinned publisher is still signed: it may not replace a newer
// installed program, nor the updater a newer updater.
TEST_F(UpdaterWindowTest, AnOlderSignedProgramDoesNotReplaceANewerOne) {
    const std::string newerTool = ReleaseFile(L"20261216_1.8.0.10", L"GlyphardTool.exe_0001");
    const std::string updaterBefore = Bytes(L"GlyphardUpdater.exe");
    struct Case {
        const wchar_t* channel;
        const wchar_t* file;
        const wchar_t* installed;
    };
    const Case cases[] = {
        {L"downgrade", L"GlyphardTool.exe_0001", L"1.8.0.10"},
        {L"oldupdater", L"GlyphardUpdater.exe.zip", L"1.0.0.1"},  // the updater as built
    };
    Write(L"GlyphardTool.exe", newerTool);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.channel)));
        std::filesystem::remove(folder / L"restarted.txt");
        UseChannel(c.channel);
        auto running = StartUpdater();
        ExpectStoppedAt(*running, InstallFailure{c.file, reason::OlderThanInstalled(L"1.0.0.0", c.installed)});
        EXPECT_FALSE(Has(L"Release.txt"));
        EXPECT_TRUE(Bytes(L"GlyphardTool.exe") == newerTool) << "the installed tool was replaced";
        EXPECT_TRUE(Bytes(L"GlyphardUpdater.exe") == updaterBefore) << "the updater was replaced";
    }
}

// "UpdateFileLimitMB" caps each file, from the machine's key only: the same value in the user's
// key changes nothing.
TEST_F(UpdaterWindowTest, AFileLargerThanTheMachinesLimitIsNotFetched) {
    InstallManifest(L"1.0.0.1");
    UseChannel(L"all");  // its second file has 1,500,000 bytes
    WriteMachineValue(L"UpdateFileLimitMB", L"1");
    auto running = StartUpdater();
    HWND box = WaitForMessageBox(running->Id(), kUpdaterTitle, 60s);
    ASSERT_NE(box, nullptr) << running->Describe();
    EXPECT_EQ(TextOfItem(box, 0xFFFF),
              FailureMessage(InstallFailure{L"Samples.dat_0001", reason::LargerThanLimit(1u << 20)}, true));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(running->Ended(30s));
    EXPECT_FALSE(Has(L"README.txt"));
    EXPECT_FALSE(Has(L"update\\README.txt_0001")) << "nothing of the release was fetched";
    EXPECT_EQ(InstalledVersion(), L"1.0.0.1");

    ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, L"UpdateFileLimitMB");
    HKEY user = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &user, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(user, L"UpdateFileLimitMB", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"1"), 2 * sizeof(wchar_t));
    ::RegCloseKey(user);
    std::filesystem::remove(folder / L"restarted.txt");
    running = StartUpdater();
    const bool ended = running->Ended(90s);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    ASSERT_TRUE(ended) << "the user's value stopped the update";
    EXPECT_EQ(InstalledVersion(), L"1.0.0.2");
    ExpectInstalledAsServed(L"Samples.dat", L"20261215_1.0.0.2", L"Samples.dat_0001");
}

TEST_F(UpdaterWindowTest, TheWindowCountsFilesAndBytesOfTwoFiles) {
    UseChannel(L"two");
    auto running = StartUpdater();
    HWND window = WaitForUpdaterWindow(*running);
    ASSERT_NE(window, nullptr) << running->Describe();
    RECT bounds{};
    ::GetClientRect(window, &bounds);
    // Both points clicked in the cancel test, 351,171 and 20,280, lie inside this client area.
    EXPECT_EQ(bounds.right, 414);
    EXPECT_EQ(bounds.bottom, 300);

    // Every state the window shows, until it closes: files started, bytes, the overall bar.
    std::set<std::tuple<std::wstring, std::wstring, int>> seen;
    WaitFor(
        [&] {
            // The window closing is the normal end of the sampling. Until then the lambda returns
            // false, so that WaitFor keeps calling it and every call adds a sample.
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
        // Text and bar must match within one sample: 100 of 400 bytes is 25 percent. The three
        // values are read one after another from a running process, so some samples may mix two
        // states, and one matching sample is enough.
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
    EXPECT_FALSE(Has(L"update\\UpdateFailure.dat")) << "a cancelled release is offered again";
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
    const common::ProgramName first = common::ClaimProgramName(L"GlyphardUpdater");
    ASSERT_EQ(first.claim, common::NameClaim::kClaimed);
    auto running = StartUpdater();
    ASSERT_TRUE(running->Ended(30s));
    EXPECT_EQ(running->ExitCode(), 0u);
    EXPECT_FALSE(Has(L"restarted.txt"));
    EXPECT_FALSE(Has(L"Release.txt"));
}

// A name another program took first (made without the administrators' mark) holds nothing back.
TEST_F(UpdaterWindowTest, AnUpdaterNameTakenByAnotherProgramHoldsNothingBack) {
    UseChannel(L"build");
    winkit::KernelHandle taken(::CreateMutexW(nullptr, FALSE, L"GlyphardUpdater"));
    ASSERT_TRUE(taken);
    auto running = StartUpdater();
    ASSERT_TRUE(running->Ended(60s));
    EXPECT_EQ(Restart(), "noupdate");
    EXPECT_TRUE(Has(L"Release.txt"));
}

// An install cut short (a crash part-way) is put back at the next start, unless the installed
// manifest shows it was completed; then only the old files it kept go.
TEST_F(UpdaterWindowTest, AnInstallCutShortIsPutBackAtTheNextStart) {
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed ? "completed" : "cut short");
        std::filesystem::remove(folder / L"restarted.txt");
        UseChannel(L"older");  // nothing to do afterwards
        InstallManifest(L"1.8.0.9");
        common::XmlNode installed;
        ASSERT_TRUE(common::XML_Load((folder / L"GlyphardUpdater.dat").wstring(), installed));
        // Release.txt replaced (its old file aside), GlyphardTool.exe new, docs\Guide.txt not yet moved.
        std::filesystem::create_directories(folder / L"update\\previous");
        Write(L"update\\previous\\Release.txt_0001", "old release text");
        Write(L"Release.txt", "new release text");
        Write(L"GlyphardTool.exe", "new tool");
        Write(L"docs\\Guide.txt", "old guide");
        common::update::InstallJournal journal{completed ? common::update::ManifestText(installed) : L"<UPDATE/>",
                                               {{L"Release.txt_0001", true},
                                                {L"GlyphardTool.exe_0001", false},
                                                {L"docs_Guide.txt_0001", true}}};
        common::XmlNode root;
        common::update::WriteInstallJournal(journal, root);
        ASSERT_TRUE(common::XML_Save((folder / L"update\\UpdateJournal.dat").wstring(), root));

        auto running = StartUpdater();
        ASSERT_TRUE(running->Ended(60s)) << running->Describe();
        EXPECT_EQ(Restart(), "noupdate");
        EXPECT_EQ(Bytes(L"Release.txt"), completed ? "new release text" : "old release text");
        EXPECT_EQ(Has(L"GlyphardTool.exe"), completed);
        EXPECT_EQ(Bytes(L"docs\\Guide.txt"), "old guide");
        EXPECT_FALSE(Has(L"update\\UpdateJournal.dat"));
        EXPECT_FALSE(Has(L"update\\previous"));
    }
}

}  // namespace

// The start-up pass without a window: the worker's reports, their bookkeeping on the main
// thread, the pass on its thread with its stop and its bounded wait, and the repair of one font.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "tests/activation/ActivationTestSupport.h"
#include "tests/online/OnlineTestSupport.h"
#include "Glyphard/activation/FontLoadThread.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/activation/FontReload.h"
#include "Glyphard/activation/StartupPass.h"
#include "common/io/FileSystem.h"
#include "winkit/MessagePump.h"

using glyphard::library::CPackage;
using glyphard::library::PackageNode;
using glyphard::library::StoredFileAlternativeName;
using glyphard::library::_FontInfo;
using glyphard::library::kLocalPackageGroup;

using glyphard::activation::ApplyPassReport;
using glyphard::activation::FontRegistrationEngine;
using glyphard::activation::FontReloadResult;
using glyphard::activation::IPassReports;
using glyphard::activation::LoadFontPass;
using glyphard::activation::MarkSharedFilesActive;
using glyphard::activation::PassFontResult;
using glyphard::activation::PassOutcome;
using glyphard::activation::PassPackages;
using glyphard::activation::PassReport;
using glyphard::activation::RegisteredFiles;
using glyphard::activation::ReloadFont;
using glyphard::activation::StartupPass;

using common::FileExists;
using common::JoinPath;
using common::ReadWholeFile;
using common::WriteFileAtomic;
using glyphard::activation::SharedFileMarking;

namespace {

// The reports as the worker sends them; a stop after a number of them.
class CollectedReports : public IPassReports {
public:
    void Report(PassReport report) override {
        reports.push_back(std::move(report));
        if (static_cast<int>(reports.size()) == cancelAfter) cancel = true;
    }
    const std::atomic<bool>& Cancelled() const override { return cancel; }

    std::vector<PassReport> reports;
    int cancelAfter = -1;
    std::atomic<bool> cancel{false};
};

// A download that the test holds until it lets it go, and that may bring a stop request with it.
class HeldFetcher : public ControlledFetcher {
public:
    HeldFetcher() : arrived_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), gate_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~HeldFetcher() override {
        ::SetEvent(gate_);
        ::CloseHandle(gate_);
        ::CloseHandle(arrived_);
    }
    bool Fetch(const std::wstring& fileName, const std::wstring& target, const std::atomic<bool>* cancel) override {
        ::SetEvent(arrived_);
        if (hold) ::WaitForSingleObject(gate_, 60000);
        if (stopDuring != nullptr) stopDuring->store(true);
        // A download that honours the stop fails as soon as it comes.
        if (failOnStop && cancel != nullptr && cancel->load()) return false;
        return ControlledFetcher::Fetch(fileName, target, cancel);
    }
    bool WaitArrived() { return ::WaitForSingleObject(arrived_, 60000) == WAIT_OBJECT_0; }
    void LetGo() { ::SetEvent(gate_); }

    bool hold = false;
    std::atomic<bool>* stopDuring = nullptr;
    bool failOnStop = false;

private:
    HANDLE arrived_;
    HANDLE gate_;
};

class StartupPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScratchFolderSystem system(root.Path());
        library.InitFolders(system);
    }
    _FontInfo PackageFont(const std::wstring& package, const std::wstring& file, const std::wstring& active) {
        _FontInfo font;
        font.IsLocalPackage = true;
        font.GroupName = kLocalPackageGroup;
        font.PACKAGENAME = package;
        font.FILENAME = file;
        font.FONTNAME = L"Face " + file;
        font.ACTIVE = active;
        return font;
    }
    _FontInfo CatalogueFont(const std::wstring& file) {
        _FontInfo font;
        font.GroupName = L"Bought";
        font.PACKAGENAME = L"Piece";
        font.FILENAME = file;
        font.FONTNAME = L"Face " + file;
        font.ACTIVE = L"1";
        return font;
    }
    void Store(const std::wstring& file) {
        ASSERT_TRUE(WriteFileAtomic(JoinPath(library.Folders().packageStore, StoredFileAlternativeName(file)), "f"));
    }
    static std::shared_ptr<const PackageNode> Package(std::vector<_FontInfo> fonts, bool online = false) {
        auto node = std::make_shared<PackageNode>();
        node->fonts = std::move(fonts);
        node->IsOnline = online;
        return node;
    }
    // The worker's part, then the main thread's, as LoadFontThread runs them.
    std::size_t RunPass(const PassPackages& packages) {
        StartupPass pass(engine, RegisteredFiles(library));
        const std::size_t completed = pass.RegisterAll(packages, reports);
        for (const PassReport& report : reports.reports) {
            ApplyPassReport(library, packages[report.package]->fonts[report.font], report);
        }
        MarkSharedFilesActive(library);
        return completed;
    }

    ScratchFolder root;
    CPackage library;
    RecordingFontTable table;
    HeldFetcher fetcher;
    FontRegistrationEngine engine{library, table, fetcher};
    CollectedReports reports;
};

}  // namespace

TEST_F(StartupPassTest, ActiveFontsAreRegisteredAndAFontWithoutItsFileIsSwitchedOff) {
    Store(L"on.ttf");
    const PassPackages packages{Package({PackageFont(L"P", L"on.ttf", L"1"), PackageFont(L"P", L"off.ttf", L"0"),
                                         PackageFont(L"P", L"gone.ttf", L"1")})};
    LogCapture log;
    EXPECT_EQ(RunPass(packages), 1u);
    ASSERT_EQ(reports.reports.size(), 3u);
    EXPECT_EQ(reports.reports[0].result, PassFontResult::kAdded);
    EXPECT_EQ(reports.reports[1].result, PassFontResult::kCounted);
    EXPECT_EQ(reports.reports[2].result, PassFontResult::kFailed);
    EXPECT_EQ(library.m_mRegisteredFont.count(L"on.ttf"), 1u);
    EXPECT_EQ(library.GetActive(packages[0]->fonts[2]), L"0");
    EXPECT_TRUE(log.Contains(L"[ERROR][CPackage::RegisterFont] P : gone.ttf (Face gone.ttf) 등록 실패"));
    EXPECT_EQ(library.LoadedFontTable.size(), 3u);
    EXPECT_EQ(library.LoadedFontTable[2][2], L"1");  // the row keeps the value it was loaded with
    EXPECT_EQ(table.broadcasts, 1);
}

// The worker works on a copy of what was registered when the pass began and writes nothing of
// the library: everything it did reaches the tables through its reports.
TEST_F(StartupPassTest, TheWorkerChangesNoTableAndAddsAFileOnce) {
    Store(L"shared.ttf");
    Store(L"before.ttf");
    library.m_mRegisteredFont[L"before.ttf"] = L"registered earlier";
    const PassPackages packages{Package({PackageFont(L"A", L"shared.ttf", L"1"), PackageFont(L"A", L"before.ttf", L"1")}),
                                Package({PackageFont(L"B", L"shared.ttf", L"0")}),
                                Package({PackageFont(L"C", L"shared.ttf", L"1")})};
    StartupPass pass(engine, RegisteredFiles(library));
    EXPECT_EQ(pass.RegisterAll(packages, reports), 3u);
    EXPECT_TRUE(library.m_mPackageFont.empty());
    EXPECT_TRUE(library.LoadedFontTable.empty());
    EXPECT_EQ(library.m_mRegisteredFont.size(), 1u);
    EXPECT_EQ(table.adds.size(), 1u) << "a file registered before or by another package is added once";
    ASSERT_EQ(reports.reports.size(), 4u);
    EXPECT_EQ(reports.reports[1].result, PassFontResult::kAlreadyAdded);
    EXPECT_EQ(reports.reports[3].result, PassFontResult::kAlreadyAdded);

    for (const PassReport& report : reports.reports) {
        ApplyPassReport(library, packages[report.package]->fonts[report.font], report);
    }
    MarkSharedFilesActive(library);
    EXPECT_EQ(library.m_mRegisteredFont.count(L"shared.ttf"), 1u);
    EXPECT_EQ(library.m_mRegisteredFont[L"before.ttf"], L"registered earlier");
    EXPECT_EQ(library.GetActive(packages[1]->fonts[0]), L"1") << "its file is in the system for package A";
}

// The pass's end runs in slices on the main thread: over a large library the shared-file marking
// goes in steps, and nothing is missed at a step's border.
TEST_F(StartupPassTest, TheSharedFilesAreMarkedInStepsAndAtThePassesEnd) {
    library.m_mRegisteredFont[L"kept.ttf"] = L"registered earlier";
    constexpr int kFonts = 1000;
    for (int n = 0; n < kFonts; ++n) {
        library.PutFont(PackageFont(L"Old" + std::to_wstring(n), n % 2 == 0 ? L"kept.ttf" : L"alone.ttf", L"0"));
    }
    SharedFileMarking marking(library);
    int steps = 1;
    while (!marking.Step(64)) ++steps;
    EXPECT_EQ(steps, (kFonts + 63) / 64);
    int active = 0;
    for (const auto& [key, font] : library.m_mPackageFont) active += font.ACTIVE == L"1" ? 1 : 0;
    EXPECT_EQ(active, kFonts / 2);

    // The same at the end of a pass on its thread.
    Store(L"shared.ttf");
    bool finished = false;
    LoadFontPass pass(library, engine);
    pass.SetHandlers([](int, const std::wstring&) {}, [&](const PassOutcome&) { finished = true; });
    const PassPackages packages{Package({PackageFont(L"A", L"shared.ttf", L"1")}),
                                Package({PackageFont(L"B", L"shared.ttf", L"0")})};
    ASSERT_TRUE(pass.Start(packages));
    ASSERT_TRUE(winkit::PumpUntil([&] { return finished; }, 10000));
    EXPECT_EQ(library.GetActive(packages[1]->fonts[0]), L"1");
    EXPECT_EQ(library.LoadedFontTable.size(), 2u);
}

TEST_F(StartupPassTest, AStoppedPassEndsBeforeTheNextFontAndAddsNothingAfterTheStop) {
    const PassPackages packages{Package({PackageFont(L"A", L"a1.ttf", L"0"), PackageFont(L"A", L"a2.ttf", L"0")}),
                                Package({PackageFont(L"B", L"b1.ttf", L"0")})};
    reports.cancelAfter = 1;
    EXPECT_EQ(RunPass(packages), 0u);
    EXPECT_EQ(library.LoadedFontTable.size(), 1u);

    // The stop arrives while a catalogue font is being downloaded: whether the file arrived (it
    // is kept) or the download ended at the stop, the font is neither added to the system nor
    // reported, and not switched off either.
    for (bool downloadStops : {false, true}) {
        SCOPED_TRACE(downloadStops ? "the download ends at the stop" : "the file arrives");
        const std::wstring file = downloadStops ? L"cut.otf" : L"piece.otf";
        CollectedReports duringDownload;
        fetcher.files[file] = "font";
        fetcher.stopDuring = &duringDownload.cancel;
        fetcher.failOnStop = downloadStops;
        StartupPass pass(engine, {});
        EXPECT_EQ(pass.RegisterAll({Package({CatalogueFont(file)}, true)}, duringDownload), 0u);
        EXPECT_TRUE(duringDownload.reports.empty());
        EXPECT_TRUE(table.adds.empty());
        EXPECT_EQ(FileExists(JoinPath(library.Folders().catalogueStore, file)), !downloadStops);
    }
}

// The close does not wait for a download that hangs: the pass finishes without its worker, what
// was reported is in the library, and the worker adds nothing once it is let go.
TEST_F(StartupPassTest, APassLeftBehindByTheCloseAddsNothingMore) {
    Store(L"first.ttf");
    fetcher.files[L"slow.otf"] = "font";
    fetcher.hold = true;
    bool finished = false;
    PassOutcome outcome;
    {
        LoadFontPass pass(library, engine);
        pass.SetHandlers([](int, const std::wstring&) {}, [&](const PassOutcome& o) {
            finished = true;
            outcome = o;
        });
        ASSERT_TRUE(pass.Start({Package({PackageFont(L"P", L"first.ttf", L"1")}),
                                Package({CatalogueFont(L"slow.otf")}, true)}));
        ASSERT_TRUE(fetcher.WaitArrived());
        // The report of the first font may still be on its way to this thread.
        EXPECT_TRUE(winkit::PumpUntil([&] { return library.m_mRegisteredFont.count(L"first.ttf") != 0; }, 10000));
        pass.FinishNow();
        EXPECT_TRUE(finished);
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_EQ(outcome.completedPackages, 0u);
        EXPECT_FALSE(pass.Running());
        fetcher.LetGo();
    }  // the worker is joined here
    EXPECT_EQ(table.adds.size(), 1u) << "the held font was not added after the stop";
    EXPECT_EQ(library.m_mRegisteredFont.size(), 1u);
}

// A stopped pass that ends by itself takes its patience with it: the next pass, still waiting on
// a download after that patience, is not ended as if it had not stopped in time.
TEST_F(StartupPassTest, TheNextPassIsNotEndedByTheStoppedPassesPatience) {
    Store(L"first.ttf");
    fetcher.files[L"slow.otf"] = "font";
    fetcher.hold = true;
    std::vector<PassOutcome> outcomes;
    LoadFontPass pass(library, engine);
    pass.SetHandlers([](int, const std::wstring&) {}, [&](const PassOutcome& o) { outcomes.push_back(o); });
    ASSERT_TRUE(pass.Start({Package({PackageFont(L"P", L"first.ttf", L"1")})}));
    pass.Cancel(std::chrono::milliseconds(500));
    ASSERT_TRUE(winkit::PumpUntil([&] { return outcomes.size() == 1; }, 10000));

    ASSERT_TRUE(pass.Start({Package({CatalogueFont(L"slow.otf")}, true)}));
    ASSERT_TRUE(fetcher.WaitArrived());
    EXPECT_FALSE(winkit::PumpUntil([&] { return outcomes.size() == 2; }, 3000))
        << "the second pass was ended by the first one's patience";
    fetcher.LetGo();
    ASSERT_TRUE(winkit::PumpUntil([&] { return outcomes.size() == 2; }, 10000));
    EXPECT_FALSE(outcomes[1].cancelled);
    EXPECT_EQ(outcomes[1].completedPackages, 1u);
}

TEST_F(StartupPassTest, RepairingAFontFetchesItsFileAgainAndAddsTheNewCopy) {
    _FontInfo font = CatalogueFont(L"piece.otf");
    font.FONTNAME = L"Piece";
    const std::wstring stored = JoinPath(library.Folders().catalogueStore, L"piece.otf");
    ASSERT_TRUE(WriteFileAtomic(stored, "damaged"));
    ASSERT_TRUE(engine.RegisterFont(font));
    const std::wstring copy = engine.GetRegisteredPath(font);
    fetcher.files[L"piece.otf"] = "fresh";

    EXPECT_EQ(ReloadFont(library, engine, font, true), FontReloadResult::Reloaded);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(copy, bytes));
    EXPECT_EQ(bytes, "fresh");
    EXPECT_EQ(table.adds, (std::vector<std::wstring>{copy, copy}));  // removed, then added anew
    EXPECT_EQ(library.m_mRegisteredFont.count(L"piece.otf"), 1u);

    // A font that is switched off gets its file, and stays out of the font table.
    _FontInfo off = font;
    off.FILENAME = L"off.otf";
    off.ACTIVE = L"0";
    fetcher.files[L"off.otf"] = "off";
    EXPECT_EQ(ReloadFont(library, engine, off, false), FontReloadResult::Reloaded);
    EXPECT_TRUE(FileExists(engine.GetRegisteredPath(off)));
    EXPECT_EQ(library.m_mRegisteredFont.count(L"off.otf"), 0u);

    // A stored file in use: the registered copy stays, and is registered as it is.
    HANDLE locked = ::CreateFileW(stored.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    fetcher.files[L"piece.otf"] = "newer";
    EXPECT_EQ(ReloadFont(library, engine, font, true), FontReloadResult::Reloaded);
    ::CloseHandle(locked);
    ASSERT_TRUE(ReadWholeFile(copy, bytes));
    EXPECT_EQ(bytes, "fresh");
}

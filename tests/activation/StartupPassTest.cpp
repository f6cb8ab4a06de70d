// The start-up pass's steps without a window, and the repair of one font.
#include <gtest/gtest.h>

#include <string>

#include "ActivationTestSupport.h"
#include "OnlineTestSupport.h"
#include "activation/FontRegistrationEngine.h"
#include "activation/FontReload.h"
#include "activation/StartupPass.h"
#include "io/FileSystem.h"

namespace {

class CountingProgress : public IPassProgress {
public:
    void FontRegistered(const std::wstring& face) override { faces.push_back(face); }
    void Advance() override {
        ++advanced;
        if (advanced == cancelAfter) cancelled = true;
    }
    bool Cancelled() const override { return cancelled; }

    std::vector<std::wstring> faces;
    int advanced = 0;
    int cancelAfter = -1;
    bool cancelled = false;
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
    void Store(const std::wstring& file) {
        ASSERT_TRUE(WriteFileAtomic(JoinPath(library.Folders().packageStore, StoredFileAlternativeName(file)), "f"));
    }

    ScratchFolder root;
    CPackage library;
    RecordingFontTable table;
    ControlledFetcher fetcher;
    FontRegistrationEngine engine{library, table, fetcher};
    StartupPass pass{library, engine};
    CountingProgress progress;
};

}  // namespace

TEST_F(StartupPassTest, ActiveFontsAreRegisteredAndAFontWithoutItsFileIsSwitchedOff) {
    Store(L"on.ttf");
    PackageNode node;
    node.fonts = {PackageFont(L"P", L"on.ttf", L"1"), PackageFont(L"P", L"off.ttf", L"0"),
                  PackageFont(L"P", L"gone.ttf", L"1")};
    LogCapture log;
    EXPECT_EQ(pass.RegisterAll({&node}, progress), 1u);
    EXPECT_EQ(progress.faces, std::vector<std::wstring>{L"Face on.ttf"});
    EXPECT_EQ(progress.advanced, 2);  // the failed font is not counted
    EXPECT_EQ(library.m_mRegisteredFont.count(L"on.ttf"), 1u);
    EXPECT_EQ(library.GetActive(node.fonts[2]), L"0");
    EXPECT_TRUE(log.Contains(L"[ERROR][CPackage::RegisterFont] P : gone.ttf (Face gone.ttf) 등록 실패"));
    EXPECT_EQ(library.LoadedFontTable.size(), 3u);
    EXPECT_EQ(library.LoadedFontTable[2][2], L"1");  // the row keeps the value it was loaded with
    EXPECT_EQ(table.broadcasts, 1);
}

TEST_F(StartupPassTest, AFileSwitchedOnInOnePackageIsActiveInTheOtherToo) {
    Store(L"shared.ttf");
    PackageNode first, second;
    first.fonts = {PackageFont(L"A", L"shared.ttf", L"1")};
    second.fonts = {PackageFont(L"B", L"shared.ttf", L"0")};
    pass.RegisterAll({&first, &second}, progress);
    EXPECT_EQ(table.adds.size(), 1u);
    EXPECT_EQ(library.GetActive(second.fonts[0]), L"1");
}

TEST_F(StartupPassTest, ACancelledPassStopsBeforeTheNextFont) {
    PackageNode first, second;
    first.fonts = {PackageFont(L"A", L"a1.ttf", L"0"), PackageFont(L"A", L"a2.ttf", L"0")};
    second.fonts = {PackageFont(L"B", L"b1.ttf", L"0")};
    progress.cancelAfter = 1;
    EXPECT_EQ(pass.RegisterAll({&first, &second}, progress), 0u);
    EXPECT_EQ(library.LoadedFontTable.size(), 1u);
}

TEST_F(StartupPassTest, RepairingAFontFetchesItsFileAgainAndAddsTheNewCopy) {
    _FontInfo font;
    font.GroupName = L"Bought";
    font.PACKAGENAME = L"Piece";
    font.FILENAME = L"piece.otf";
    font.FONTNAME = L"Piece";
    font.ACTIVE = L"1";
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

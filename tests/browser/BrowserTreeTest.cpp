// The group tree after the start-up pass, ticking its items, and the "전체" button.
#include <gtest/gtest.h>

#include "Glyphard/res/resource.h"
#include "tests/browser/BrowserTestHost.h"
#include "tests/browser/LibraryFixture.h"

using glyphard::library::kLocalPackageGroup;

using common::JoinPath;

namespace browser_test {
namespace {

constexpr wchar_t kPackages[] = L"패키지 폰트";

class BrowserTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoreFixtureFonts(h);
        h.LoadLibrary(kPackageDocument, kCatalogue);
    }
    BrowserHarness h;
};

struct Box {
    const wchar_t* top;
    const wchar_t* package;
    bool checked;
};

void ExpectBoxes(BrowserHarness& h, std::initializer_list<Box> boxes) {
    int index = 0;
    for (const Box& box : boxes) {
        HTREEITEM item = h.Item(box.top, box.package);
        ASSERT_NE(item, nullptr) << "no item for box " << index;
        EXPECT_EQ(h.tree().Checked(item), box.checked) << "box " << index;
        ++index;
    }
}

}  // namespace

TEST_F(BrowserTreeTest, AfterThePassTheBoxesShowTheActiveFontsAndThoseAreRegistered) {
    EXPECT_EQ(h.browser->FontTotal(), 9u);
    for (const wchar_t* file : {L"Sans.ttf", L"Sans.otf", L"shared.ttf", L"piece.otf"}) {
        EXPECT_TRUE(h.Registered(file)) << "not registered";
    }
    for (const wchar_t* file : {L"offone.ttf", L"offtwo.otf", L"missing.ttf", L"gothic.ttf"}) {
        EXPECT_FALSE(h.Registered(file)) << "registered";
    }
    // The shared file went into the font table once, and both packages' records read active.
    const std::wstring sharedCopy = JoinPath(h.library().Folders().packageBase, L"shared.ttf");
    EXPECT_EQ(std::count(h.host.table.adds.begin(), h.host.table.adds.end(), sharedCopy), 1);
    EXPECT_EQ(h.Active(kLocalPackageGroup, L"Shared B", L"shared.ttf"), L"1");
    // The font without a file is switched off, so the next start does not try it again.
    EXPECT_EQ(h.Active(kLocalPackageGroup, L"Broken", L"missing.ttf"), L"0");

    ExpectBoxes(h, {{kPackages, L"", true},
                    {kPackages, L"Duo", true},
                    {kPackages, L"Shared A", true},
                    {kPackages, L"Shared B", true},
                    {kPackages, L"Off", false},
                    {kPackages, L"Broken", false},
                    {L"Bought", L"", true},
                    {L"Bought", L"Piece", true},
                    {L"Empty", L"", false}});

    // The progress window counted the pass and went away; one announcement at its end.
    EXPECT_EQ(h.host.progress.title, L"폰트를 활성화 합니다.");
    EXPECT_EQ(h.host.progress.rangeMax, 9);
    EXPECT_EQ(h.host.progress.positions.back(), 8);  // every font but the one that failed
    EXPECT_TRUE(h.host.progress.reset);
    EXPECT_EQ(h.host.table.broadcasts, 1);
    EXPECT_EQ(h.library().LoadedFontTable.size(), 9u);
    // The preview shows the last face registered.
    EXPECT_EQ(h.browser->Preview().Face(), L"GH Piece");
}

TEST_F(BrowserTreeTest, TickingAPackageSwitchesItsFontsAndChecksItsGroup) {
    HTREEITEM off = h.Item(kPackages, L"Off");
    h.ClickTreeCheckBox(off);
    ASSERT_TRUE(WaitFor([&] { return h.Registered(L"offtwo.otf") && h.host.ActionsIdle(); }));
    EXPECT_TRUE(h.Registered(L"offone.ttf"));
    EXPECT_EQ(h.Active(kLocalPackageGroup, L"Off", L"offone.ttf"), L"1");
    EXPECT_EQ(h.Rows(), (std::vector<std::wstring>{L"GH Off One", L"GH Off Two"}));
    EXPECT_TRUE(h.list().RowChecked(0) && h.list().RowChecked(1));
    ExpectBoxes(h, {{kPackages, L"Off", true}, {kPackages, L"", true}});
    EXPECT_GE(h.host.saves, 1);
    EXPECT_EQ(h.host.progress.title, L"폰트를 등록 중입니다.");

    const int saves = h.host.saves;
    h.ClickTreeCheckBox(off);
    ASSERT_TRUE(WaitFor([&] { return !h.Registered(L"offone.ttf") && h.host.ActionsIdle(); }));
    EXPECT_FALSE(h.Registered(L"offtwo.otf"));
    ExpectBoxes(h, {{kPackages, L"Off", false}, {kPackages, L"", true}});
    EXPECT_GT(h.host.saves, saves);

    // A group's box: unticking it switches off all of its fonts and clears it.
    h.ClickTreeCheckBox(h.Item(L"Bought"));
    ASSERT_TRUE(WaitFor([&] { return !h.Registered(L"piece.otf") && h.host.ActionsIdle(); }));
    ExpectBoxes(h, {{L"Bought", L"", false}, {L"Bought", L"Piece", false}});
}

TEST_F(BrowserTreeTest, TickingAPackageWhoseFontCannotBeSwitchedOnLeavesItUnchecked) {
    h.ClickTreeCheckBox(h.Item(kPackages, L"Broken"));
    ASSERT_TRUE(h.Settle());
    EXPECT_FALSE(h.Registered(L"missing.ttf"));
    EXPECT_FALSE(h.list().RowChecked(0));
    ExpectBoxes(h, {{kPackages, L"Broken", false}});
}

TEST_F(BrowserTreeTest, TheSwitchAllButtonSwitchesEveryFontOfTheTree) {
    const int broadcasts = h.host.table.broadcasts;
    h.ClickTreeLabel(h.Item(kPackages, L"Off"));
    ASSERT_TRUE(h.Settle());
    ::SendMessageW(h.host.window, WM_COMMAND, MAKEWPARAM(IDC_ALL_FONTS, BN_CLICKED), 0);
    ASSERT_TRUE(h.Settle());
    for (const wchar_t* file : {L"offone.ttf", L"offtwo.otf", L"gothic.ttf", L"Sans.ttf"}) {
        EXPECT_TRUE(h.Registered(file));
    }
    EXPECT_TRUE(h.list().RowChecked(0) && h.list().RowChecked(1));
    ExpectBoxes(h, {{kPackages, L"Off", true}, {L"Bought", L"Piece", true}, {kPackages, L"Broken", false}});
    EXPECT_EQ(h.host.progress.title, L"전체 폰트를 활성화 합니다");
    EXPECT_GT(h.host.table.broadcasts, broadcasts);

    ::SendMessageW(h.host.window, WM_COMMAND, MAKEWPARAM(IDC_ALL_FONTS, BN_CLICKED), 0);
    ASSERT_TRUE(h.Settle());
    EXPECT_TRUE(h.library().m_mRegisteredFont.empty());
    EXPECT_FALSE(h.list().RowChecked(0) || h.list().RowChecked(1));
    ExpectBoxes(h, {{kPackages, L"", false}, {L"Bought", L"", false}});
}

TEST_F(BrowserTreeTest, ClickingALabelFillsTheListWithItsFontsSorted) {
    h.ClickTreeLabel(h.Item(kPackages));
    ASSERT_TRUE(h.Settle());
    // One row per face: the TrueType/OpenType pair and the shared file each give one.
    EXPECT_EQ(h.Rows(), (std::vector<std::wstring>{L"GH Missing", L"GH Off One", L"GH Off Two", L"GH Sans",
                                                  L"GH Shared"}));
    EXPECT_EQ(h.host.library.m_mListFont.size(), 5u);
    EXPECT_EQ(h.list().PackageItemOfRow(3), h.Item(kPackages, L"Duo"));
    EXPECT_EQ(h.tree().Selection(), h.Item(kPackages));
    EXPECT_TRUE(h.tree().Checked(h.Item(kPackages)));  // a click on the name leaves the box
    EXPECT_FALSE(h.tree().Checked(h.Item(kPackages, L"Off")));
}

}  // namespace browser_test

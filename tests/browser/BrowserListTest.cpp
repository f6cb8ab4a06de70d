// The font list: switching rows, the duplicate-face rule, the header's box, sorting, the
// search and the preview.
#include <gtest/gtest.h>

#include <set>

#include "Glyphard/process/AppState.h"
#include "Glyphard/res/resource.h"
#include "tests/browser/BrowserTestHost.h"
#include "tests/browser/LibraryFixture.h"
#include "Glyphard/browser/MenuEx.h"
#include "SkinPalette.h"

using glyphard::library::_FontInfo;
using glyphard::library::kLocalPackageGroup;

namespace browser_test {
namespace {

// Text of the tree's top item that holds the local packages. `Show` and `Item` find it by exact
// comparison, so another spelling makes `Item` return null.
constexpr wchar_t kPackages[] = L"패키지 폰트";

// GoogleTest builds a new fixture, and with it a new dialog, scratch folder and library, for every
// test. What tests can still hand on to each other is process-wide state such as `TheAppState()`.
class BrowserListTest : public ::testing::Test {
protected:
    // The order matters: the type preference is set and the stored font files are written before
    // the load, because the load's pass makes the registered copies from those files. A fatal
    // failure in here keeps the test body from running.
    void SetUp() override {
        glyphard::TheAppState().profile.activeType = false;
        StoreFixtureFonts(h);
        h.LoadLibrary(kPackageDocument, kCatalogue);
    }
    // The preference outlives the fixture, and one test switches it on. `TearDown` runs even after
    // a failed ASSERT in the body, so the next test does not inherit it.
    void TearDown() override { glyphard::TheAppState().profile.activeType = false; }

    // Selects a tree item by a real click on its label and returns once the action queue is idle,
    // so callers may read the rows at once. A failed ASSERT leaves only this helper; the calling
    // test goes on.
    void Show(const std::wstring& top, const std::wstring& package = L"") {
        h.ClickTreeLabel(h.Item(top, package));
        ASSERT_TRUE(WaitFor([&] { return h.host.ActionsIdle(); }));
    }
    std::wstring Notice() { return glyphard::GetNoticeWindow().Text(); }
    HWND Control(int id) { return ::GetDlgItem(h.host.window, id); }

    BrowserHarness h;
};

}  // namespace

// "Shared A" and "Shared B" both list shared.ttf, and registration is looked up by file name
// alone. Switching the row shown under one package therefore has to change the stored state and
// the tree box of the other too.
TEST_F(BrowserListTest, ARowsBoxSwitchesItsFontAndTheSameFileOfTheOtherPackage) {
    Show(kPackages, L"Shared B");
    ASSERT_EQ(h.Rows(), std::vector<std::wstring>{L"GH Shared"});
    EXPECT_TRUE(h.list().RowChecked(0));  // its file is registered for "Shared A"
    // Taken after loading, so that only saves asked for by the clicks count. The test wants
    // growth, not an exact number.
    const int saves = h.host.saves;

    h.ClickRowCheckBox(0);
    ASSERT_TRUE(WaitFor([&] { return !h.Registered(L"shared.ttf"); }));
    // The file can leave the registered map while the action is still at work; the row, tree and
    // notice are read only after the queue is idle.
    ASSERT_TRUE(h.Settle());
    EXPECT_FALSE(h.list().RowChecked(0));
    // The clicked row belongs to "Shared B"; this reads the entry of "Shared A", which nobody
    // touched directly.
    EXPECT_EQ(h.Active(kLocalPackageGroup, L"Shared A", L"shared.ttf"), L"0");
    EXPECT_FALSE(h.tree().Checked(h.Item(kPackages, L"Shared A")));
    EXPECT_FALSE(h.tree().Checked(h.Item(kPackages, L"Shared B")));
    EXPECT_EQ(Notice(), L"- 폰트 해제");
    EXPECT_GT(h.host.saves, saves);

    h.ClickRowCheckBox(0);
    ASSERT_TRUE(WaitFor([&] { return h.Registered(L"shared.ttf"); }));
    ASSERT_TRUE(h.Settle());
    EXPECT_TRUE(h.list().RowChecked(0));
    EXPECT_EQ(h.Active(kLocalPackageGroup, L"Shared A", L"shared.ttf"), L"1");
    EXPECT_TRUE(h.tree().Checked(h.Item(kPackages, L"Shared B")));
    EXPECT_EQ(Notice(), L"+ 폰트 활성화");
    EXPECT_EQ(glyphard::GetNoticeWindow().TextColour(), glyphard::skin::kNoticeSuccess);
}

TEST_F(BrowserListTest, SwitchingOnAFontWithoutItsFileLeavesTheRowUncheckedWithTheFailureNotice) {
    Show(kPackages, L"Broken");
    LogCapture log;
    h.ClickRowCheckBox(0);
    // Waits for the notice and not for the registration: missing.ttf is unregistered before and
    // after the click, so a wait on that would end at once and prove nothing.
    ASSERT_TRUE(WaitFor([&] { return Notice() == L"[Fail] 폰트 활성화 실패"; }));
    ASSERT_TRUE(h.Settle());
    EXPECT_FALSE(h.list().RowChecked(0));
    EXPECT_FALSE(h.Registered(L"missing.ttf"));
    EXPECT_EQ(glyphard::GetNoticeWindow().TextColour(), glyphard::skin::kNoticeFailure);
    EXPECT_TRUE(log.Contains(L"활성화 : missing.ttf 폰트 파일이 없거나, 손상되었습니다."));
    EXPECT_FALSE(h.tree().Checked(h.Item(kPackages, L"Broken")));
}

// One row switched off has to clear two levels of the tree: the package's box and that of the
// group above it.
TEST_F(BrowserListTest, SwitchingOffTheLastFontOfAGroupClearsThePackageAndTheGroup) {
    Show(L"Bought", L"Piece");
    ASSERT_EQ(h.Rows(), (std::vector<std::wstring>{L"GH Piece", L"Go Gothic"}));
    h.ClickRowCheckBox(0);
    ASSERT_TRUE(WaitFor([&] { return !h.Registered(L"piece.otf"); }));
    ASSERT_TRUE(h.Settle());
    EXPECT_FALSE(h.tree().Checked(h.Item(L"Bought", L"Piece")));
    EXPECT_FALSE(h.tree().Checked(h.Item(L"Bought")));
}

TEST_F(BrowserListTest, AFaceInBothTypesShowsOneRowAndRegistersThePreferredFile) {
    // Begins with true because `SetUp` left the preference false, so the first round is a real
    // change. With true the row must show and register Sans.ttf and leave Sans.otf out; with false
    // it is the other way round.
    for (const bool trueType : {true, false}) {
        glyphard::TheAppState().profile.activeType = trueType;
        h.browser->OnActiveTypeChanged();  // refills the selected item
        Show(kPackages, L"Duo");
        ASSERT_EQ(h.Rows(), std::vector<std::wstring>{L"GH Sans"});
        EXPECT_TRUE(h.list().RowChecked(0));
        const std::wstring preferred = trueType ? L"Sans.ttf" : L"Sans.otf";
        const std::wstring other = trueType ? L"Sans.otf" : L"Sans.ttf";
        EXPECT_EQ(h.list().ItemText(0, glyphard::kFileNameColumn), preferred);
        EXPECT_TRUE(h.Registered(preferred));
        EXPECT_FALSE(h.Registered(other));
        Show(kPackages, L"Off");  // so that the next round fills "Duo" again
    }
}

TEST_F(BrowserListTest, TheHeadersBoxSwitchesAllRowsOnAndOff) {
    Show(kPackages, L"Off");
    // The first click is expected to switch everything on, which needs a start with no row
    // checked.
    EXPECT_EQ(h.list().HeaderState(), glyphard::kNoneChecked);
    HWND header = h.list().Header();
    RECT first{};
    Header_GetItemRect(header, glyphard::kCheckColumn, &first);
    // The header's item rectangle is in the header's own client coordinates, the same ones `Click`
    // packs into the mouse messages, so no conversion is needed.
    const POINT box{(first.left + first.right) / 2, (first.top + first.bottom) / 2};

    h.Click(header, box);
    ASSERT_TRUE(WaitFor([&] { return h.list().HeaderState() == glyphard::kAllChecked; }));
    ASSERT_TRUE(h.Settle());
    EXPECT_TRUE(h.Registered(L"offone.ttf") && h.Registered(L"offtwo.otf"));
    EXPECT_TRUE(h.tree().Checked(h.Item(kPackages, L"Off")));

    h.Click(header, box);
    ASSERT_TRUE(WaitFor([&] { return h.list().HeaderState() == glyphard::kNoneChecked; }));
    ASSERT_TRUE(h.Settle());
    EXPECT_FALSE(h.Registered(L"offone.ttf") || h.Registered(L"offtwo.otf"));
    EXPECT_FALSE(h.tree().Checked(h.Item(kPackages, L"Off")));
}

TEST_F(BrowserListTest, ColumnClicksToggleTheOrderOrSortByAnotherColumn) {
    // Without a package name the top item itself is selected, which lists the fonts of its
    // packages together.
    Show(kPackages);
    const std::vector<std::wstring> ascending = h.Rows();
    ASSERT_EQ(ascending.front(), L"GH Missing");
    ::SendMessageW(h.host.window, WM_COMMAND, MAKEWPARAM(IDC_LIST_LAYOUT, BN_CLICKED), 0);  // shows Type
    HWND header = h.list().Header();
    // Asks for the column's rectangle at each click instead of keeping it, then waits, since the
    // new order may come through the action queue.
    auto clickColumn = [&](int column) {
        RECT r{};
        Header_GetItemRect(header, column, &r);
        h.Click(header, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        ASSERT_TRUE(WaitFor([&] { return h.host.ActionsIdle(); }));
    };
    // The list is already sorted by name, ascending, so a click on that column turns the order
    // round: "GH Missing" goes from the first row to the last.
    clickColumn(glyphard::kNameColumn);
    EXPECT_FALSE(h.browser->SortAscending());
    EXPECT_EQ(h.Rows(), std::vector<std::wstring>(ascending.rbegin(), ascending.rend()));

    clickColumn(glyphard::kTypeColumn);
    EXPECT_EQ(h.browser->SortColumn(), glyphard::kTypeColumn);
    // A newly chosen column starts ascending, although the name column was left descending just
    // before.
    EXPECT_TRUE(h.browser->SortAscending());
    for (int row = 1; row < h.list().Count(); ++row) {
        // Less-or-equal, because several rows share a type and their order among themselves is
        // left open.
        EXPECT_LE(h.list().ItemText(row - 1, glyphard::kTypeColumn), h.list().ItemText(row, glyphard::kTypeColumn));
    }
    // Every row still belongs to its package after sorting.
    for (int row = 0; row < h.list().Count(); ++row) {
        // The row's link to its tree item must move with the row when sorting. Comparing the
        // item's text with the package column would show a link left behind at the old position.
        HTREEITEM package = h.list().PackageItemOfRow(row);
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(h.tree().ItemText(package), h.list().ItemText(row, glyphard::kPackageColumn));
    }
}

TEST_F(BrowserListTest, SearchListsTheRowsOfBothMaps) {
    // Returns the rows, so it checks with EXPECT: ASSERT contains a plain `return;`, which does
    // not compile in a lambda that returns a value.
    auto search = [&](const std::wstring& text) {
        ::SetWindowTextW(Control(IDC_SEARCH_TEXT), text.c_str());
        h.browser->OnSearchEnter();
        EXPECT_TRUE(WaitFor([&] { return h.host.ActionsIdle(); }));
        return h.Rows();
    };
    // OpenType: the catalogue's face first, then the package fonts' OpenType faces.
    std::vector<std::wstring> rows = search(L"otf");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], L"GH Piece");
    // Compared as a set: catalogue rows must come before package rows, but the order within the
    // package rows is not part of this check.
    EXPECT_EQ(std::set<std::wstring>(rows.begin() + 1, rows.end()), (std::set<std::wstring>{L"GH Sans", L"GH Off Two"}));
    // A catalogue row has no package item to point to, which tells it apart from the package rows.
    EXPECT_EQ(h.list().PackageItemOfRow(0), nullptr);

    EXPECT_EQ(search(L"go"), std::vector<std::wstring>{L"Go Gothic"});

    rows = search(L"");
    // An empty text lists everything rather than nothing.
    ASSERT_EQ(rows.size(), 7u);  // 2 catalogue faces, then 5 package faces
    EXPECT_EQ(std::set<std::wstring>(rows.begin(), rows.begin() + 2),
              (std::set<std::wstring>{L"GH Piece", L"Go Gothic"}));
    // The order of the two catalogue rows is left open, so the row of "GH Piece" is looked up.
    // `Rows` reads the list from top to bottom, so the position in the vector is the row number.
    EXPECT_TRUE(h.list().RowChecked(std::find(rows.begin(), rows.end(), L"GH Piece") - rows.begin()));

    // The placeholder is no search text; the button searches as Return does.
    ::SetWindowTextW(Control(IDC_SEARCH_TEXT), L"폰트검색");
    // The box's window text is now the placeholder, yet its search text reads as empty; the button
    // press below therefore lists all seven faces again.
    EXPECT_EQ(h.browser->SearchBox().SearchText(), L"");
    ::SendMessageW(h.host.window, WM_COMMAND, MAKEWPARAM(IDC_SEARCH, BN_CLICKED), 0);
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.list().Count(), 7);

    search(L"nothing like it");
    EXPECT_EQ(h.list().Count(), 0);
    // With no match, the list's empty text names what was searched for.
    EXPECT_NE(h.list().EmptyText().find(L"nothing like it"), std::wstring::npos);
    // Return handed to the box itself (by a loop that only dispatches) searches as well.
    ::SetWindowTextW(Control(IDC_SEARCH_TEXT), L"go");
    ::SendMessageW(Control(IDC_SEARCH_TEXT), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(WaitFor([&] { return h.host.ActionsIdle(); }));
    EXPECT_EQ(h.Rows(), std::vector<std::wstring>{L"Go Gothic"});
}

TEST_F(BrowserListTest, TheSearchBoxShowsItsPlaceholderOnlyWhileEmptyAndUnfocused) {
    HWND box = Control(IDC_SEARCH_TEXT);
    ::SetWindowTextW(box, L"");
    ::SetFocus(h.tree().Window());
    ::SetFocus(box);
    // Focus goes to the tree first so that the box gains it anew; setting focus to a window that
    // already has it sends no focus message.
    EXPECT_EQ(winkit::WindowText(box), L"");
    ::SetFocus(h.tree().Window());
    EXPECT_EQ(winkit::WindowText(box), L"폰트검색");
    EXPECT_EQ(h.browser->SearchBox().TextColour(), glyphard::CSearchEdit::kPlaceholderColour);
    ::SetWindowTextW(box, L"Hanvara");
    EXPECT_EQ(h.browser->SearchBox().TextColour(), glyphard::CSearchEdit::kMakerColour);
    ::SetWindowTextW(box, L"Gothic");
    // Shows that the special colour belongs to the text and not to the box: once the text changes,
    // the colour returns to black.
    EXPECT_EQ(h.browser->SearchBox().TextColour(), RGB(0, 0, 0));
}

TEST_F(BrowserListTest, TheSizeBoxHoldsTypedSizesWithinTenAndFifty) {
    HWND size = Control(IDC_PREVIEW_SIZE);
    // Return reaches the browser through the window's loop, or the box itself gets the key from a
    // loop that only dispatches.
    enum class Return { kWindowLoop, kKeyInTheBox };
    // Types a size, confirms it in the chosen way and returns what the box then shows. The detour
    // over the tree makes the box gain focus each time, which is what empties it.
    auto type = [&](const wchar_t* text, Return path = Return::kWindowLoop) {
        ::SetFocus(h.tree().Window());
        ::SetFocus(size);
        EXPECT_EQ(winkit::WindowText(size), L"");  // emptied for typing
        ::SetWindowTextW(size, text);
        if (path == Return::kWindowLoop) {
            h.browser->OnSizeEnter();
        } else {
            ::SendMessageW(size, WM_KEYDOWN, VK_RETURN, 0);
        }
        return winkit::WindowText(size);
    };
    // Out-of-range input is moved to the nearest limit, not refused: 5 becomes 10, and 99 below
    // becomes 50.
    EXPECT_EQ(type(L"5"), L"10");
    EXPECT_EQ(h.browser->Preview().Size(), 10);
    LOGFONTW font{};
    ::GetObjectW(h.browser->Preview().Font(), sizeof(font), &font);
    winkit::WindowDc screen(nullptr);
    // A negative height asks for a character height in pixels, converted from points of 1/72 inch.
    // At 96 dots per inch, size 10 gives 10 * 96 / 72 = 13.3, rounded to -13.
    EXPECT_EQ(font.lfHeight, -::MulDiv(10, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72));
    EXPECT_EQ(std::wstring(font.lfFaceName), h.browser->Preview().Face());

    EXPECT_EQ(type(L"99"), L"50");
    EXPECT_EQ(type(L"10"), L"10");
    // The key sent to the box itself must apply the same limits: 7 is raised to 10, while 33 is
    // kept.
    EXPECT_EQ(type(L"7", Return::kKeyInTheBox), L"10");
    EXPECT_EQ(type(L"33", Return::kKeyInTheBox), L"33");
    EXPECT_EQ(h.browser->Preview().Size(), 33);
    // Back to the lower limit for typed sizes, so that the very next button step goes below it:
    // 10, 9, 8.
    EXPECT_EQ(type(L"10"), L"10");
    // The buttons step by one, below ten too.
    for (int expected : {9, 8}) {
        ::SendMessageW(h.host.window, WM_COMMAND, MAKEWPARAM(IDC_SIZE_DOWN, BN_CLICKED), 0);
        EXPECT_EQ(winkit::WindowText(size), std::to_wstring(expected));
    }
    // Typed but not confirmed: leaving the box shows the size again.
    ::SetFocus(size);
    ::SetWindowTextW(size, L"44");
    ::SetFocus(h.tree().Window());
    // 44 was never confirmed, so the size left by the buttons comes back.
    EXPECT_EQ(winkit::WindowText(size), L"8");
    EXPECT_EQ(h.browser->Preview().Size(), 8);
}

TEST_F(BrowserListTest, ClickingARowsNameSelectsItAndLeavesItsBox) {
    Show(kPackages, L"Off");
    RECT second{};
    ListView_GetItemRect(h.list().Window(), 1, &second, LVIR_BOUNDS);
    // 80 pixels in from the row's left edge is well past the check box, which `ClickRowCheckBox`
    // hits at 10 pixels.
    h.Click(h.list().Window(), POINT{second.left + 80, (second.top + second.bottom) / 2});
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.list().SelectedRows(), std::vector<int>{1});
    EXPECT_FALSE(h.list().RowChecked(1));
    EXPECT_FALSE(h.Registered(h.list().ItemText(1, glyphard::kFileNameColumn)));
}

TEST_F(BrowserListTest, ThePreviewFollowsTheRowUnderTheMouse) {
    Show(kPackages, L"Off");
    RECT second{};
    ListView_GetItemRect(h.list().Window(), 1, &second, LVIR_BOUNDS);
    ::SendMessageW(h.list().Window(), WM_MOUSEMOVE, 0, MAKELPARAM(second.left + 60, second.top + 4));
    // No click and no wait: the mouse message is sent, not posted, so it has been handled by the
    // time the face is read.
    EXPECT_EQ(h.browser->Preview().Face(), h.list().ItemText(1, glyphard::kNameColumn));
    LOGFONTW font{};
    ::GetObjectW(h.browser->Preview().Font(), sizeof(font), &font);
    // `GetObjectW` returns the face name the font was created with, even if the system draws with
    // a substitute, so this checks the request and not whether the font is installed.
    EXPECT_EQ(std::wstring(font.lfFaceName), h.list().ItemText(1, glyphard::kNameColumn));
}

// Uses a bare harness without the fixture, so no library is loaded and no row has been pointed at
// or selected.
TEST(BrowserPreview, BeforeAnyChoiceThePreviewShowsTheLastActiveFaceLoaded) {
    BrowserHarness h;
    _FontInfo active, inactive;
    active.FONTNAME = L"Older Active";
    active.ACTIVE = L"1";
    inactive.FONTNAME = L"Newest Inactive";
    inactive.ACTIVE = L"0";
    // The active font goes in first and the inactive one last, so a preview that simply took the
    // newest entry would show "Newest Inactive" and fail.
    h.library().AppendLoadedFont(active);
    h.library().AppendLoadedFont(inactive);
    h.browser->Preview().UpdatePreview();
    EXPECT_EQ(h.browser->Preview().Face(), L"Older Active");
}

}  // namespace browser_test

namespace browser_test {

TEST_F(BrowserListTest, TheRightClickMenuOffersWhatTheSelectionAllows) {
    // Reads a menu by position, because separators share the id 0. `GetMenuItemID` gives -1 for an
    // item that opens a submenu, which is folded into 0 as well.
    auto items = [](const glyphard::CMenuEx& menu) {
        std::vector<std::pair<UINT, bool>> found;  // command (0: a line or separator), enabled
        for (int i = 0; i < ::GetMenuItemCount(menu.Handle()); ++i) {
            const UINT state = ::GetMenuState(menu.Handle(), static_cast<UINT>(i), MF_BYPOSITION);
            found.emplace_back(::GetMenuItemID(menu.Handle(), i) == static_cast<UINT>(-1)
                                   ? 0
                                   : ::GetMenuItemID(menu.Handle(), i),
                               (state & (MF_DISABLED | MF_GRAYED)) == 0);
        }
        return found;
    };
    Show(L"Bought", L"Piece");
    {
        glyphard::CMenuEx none;
        h.list().BuildContextMenu(none);
        // ASSERT, since the next line indexes the first item.
        ASSERT_EQ(::GetMenuItemCount(none.Handle()), 1);
        EXPECT_FALSE(items(none)[0].second);  // "폰트를 선택하세요", disabled
    }
    // Selects through the item state instead of a click, so the row's check box and the font's
    // registration stay untouched.
    ListView_SetItemState(h.list().Window(), 0, LVIS_SELECTED, LVIS_SELECTED);
    glyphard::CMenuEx one;
    h.list().BuildContextMenu(one);
    const auto found = items(one);
    const std::vector<UINT> commands = {ID_SWITCH_SELECTED_ON, ID_SWITCH_SELECTED_OFF, 0, ID_SELECT_ALL_FONTS,
                                        ID_DESELECT_ALL_FONTS, 0, ID_CHARACTER_MAP, ID_RELOAD_FONT, 0};
    // Nine expected entries plus five information lines make 14. Equal sizes also keep the index
    // loops below within both vectors.
    ASSERT_EQ(found.size(), commands.size() + 5);  // and five information lines
    for (std::size_t i = 0; i < commands.size(); ++i) EXPECT_EQ(found[i].first, commands[i]) << i;
    for (std::size_t i = commands.size(); i < found.size(); ++i) EXPECT_FALSE(found[i].second) << i;

    // The information lines are drawn by the menu, in the font's own face.
    MEASUREITEMSTRUCT measure{};
    // Stands in for the request Windows sends to a menu's owner window, so the item can be
    // measured without opening the menu.
    measure.CtlType = ODT_MENU;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    // Fetches only the item's data value, which is then passed on as Windows would pass it.
    // Position 9, counted from 0, is the first information line.
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoW(one.Handle(), static_cast<UINT>(commands.size()), TRUE, &info);
    measure.itemData = info.dwItemData;
    ASSERT_TRUE(one.OnMeasureItem(measure));
    EXPECT_GT(measure.itemWidth, 30u);
    EXPECT_GT(measure.itemHeight, 10u);

    // A package font has no repair line.
    Show(kPackages, L"Off");
    // `Show` filled the list with another package's rows, so a row has to be selected anew.
    ListView_SetItemState(h.list().Window(), 0, LVIS_SELECTED, LVIS_SELECTED);
    glyphard::CMenuEx local;
    h.list().BuildContextMenu(local);
    // One entry fewer than for the catalogue font: 9 - 1 + 5 = 13.
    EXPECT_EQ(::GetMenuItemCount(local.Handle()), static_cast<int>(commands.size()) - 1 + 5);
}

}  // namespace browser_test

// Notices: the process-wide notice's set-up, its timing, translucency and the bitmap region.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Glyphard/skin/BitmapRegion.h"
#include "SkinPalette.h"
#include "tests/skin/SkinTestSupport.h"
#include "Glyphard/skin/TransparentWnd.h"
#include "Glyphard/res/resource.h"

namespace glyphard {
namespace {

using test::WaitFor;

// Checks the shared notice window and the pixel runs that give a bitmap its shape. The suite opens
// one host window and makes it the notice's owner before the first test runs, so the expected
// positions below come from its corner at 300,200 and its size of 400 by 200. The notice is one
// object that outlives the tests: each ShowNotice call sets the text, colour and timeout anew. The
// bitmap tests need neither window and build their own pixels.
class NoticeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        owner = new test::HostWindow();
        owner->Open(300, 200, 400, 200);
        SetNoticeOwner(owner->Handle());
    }
    static test::HostWindow* owner;
};
test::HostWindow* NoticeTest::owner = nullptr;

TEST_F(NoticeTest, TheProcessNoticeIsTheBitmapsSizeNinetyPercentOpaqueAndCutToItsShape) {
    CSplashMessage& notice = GetNoticeWindow();
    EXPECT_EQ(&notice, &GetNoticeWindow());
    EXPECT_EQ(notice.Width(), 200);
    EXPECT_EQ(notice.Height(), 30);
    // 90 percent of 255 is 229.5; the fraction is dropped.
    EXPECT_EQ(notice.Opacity(), 229);
    EXPECT_EQ(notice.Timeout(), 500u);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // ERROR would mean that the window has no region at all.
    ASSERT_NE(::GetWindowRgn(notice.Handle(), region), ERROR);
    EXPECT_FALSE(::PtInRegion(region, 0, 0));    // the white corner is cut away
    EXPECT_TRUE(::PtInRegion(region, 100, 15));
    ::DeleteObject(region);
}

TEST_F(NoticeTest, ANoticeShowsCentredOverItsOwnerWithoutTheFocusAndHidesAfterItsTimeout) {
    CSplashMessage& notice = GetNoticeWindow();
    HWND focus = ::GetFocus();
    notice.ShowNotice(L"+ 폰트 새로고침 성공", skin::kNoticeSuccess, 500);
    const ULONGLONG shown = ::GetTickCount64();
    EXPECT_TRUE(::IsWindowVisible(notice.Handle()));
    EXPECT_EQ(::GetFocus(), focus);
    RECT place{};
    ::GetWindowRect(notice.Handle(), &place);
    EXPECT_EQ(place.left, 300 + (400 - 200) / 2);
    // 200 + (200 - 30) / 2 is 285, and the left edge above comes to 400.
    EXPECT_EQ(place.top, 200 + (200 - 30) / 2);
    BYTE alpha = 0;
    ::GetLayeredWindowAttributes(notice.Handle(), nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 229);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(notice.Handle()); }, 5000));
    // The clock is read after ShowNotice has returned, when the timer may already be running, so
    // 450 is accepted for a timeout of 500.
    EXPECT_GE(::GetTickCount64() - shown, 450u);
    EXPECT_NE(notice.Handle(), nullptr);  // hidden, not destroyed: it is shown again later
}

TEST_F(NoticeTest, ASecondNoticeReplacesTheFirstAndRestartsTheTimer) {
    CSplashMessage& notice = GetNoticeWindow();
    notice.ShowNotice(L"- 폰트 해제", skin::kNoticeText, 500);
    // Uses up 300 of the first notice's 500 ms. If its timer kept running, the window would hide
    // about 200 ms after the second call and the check for 450 would fail.
    test::Settle(300);
    notice.ShowNotice(L"[Fail] 폰트 활성화 실패", skin::kNoticeFailure, 500);
    const ULONGLONG second = ::GetTickCount64();
    EXPECT_EQ(notice.Text(), L"[Fail] 폰트 활성화 실패");
    EXPECT_EQ(notice.TextColour(), skin::kNoticeFailure);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindowVisible(notice.Handle()); }, 5000));
    EXPECT_GE(::GetTickCount64() - second, 450u);
}

TEST_F(NoticeTest, TranslucencyIsKeptWithinOneAndFull) {
    CTransparentWnd window;
    // Out-of-range percentages are pulled in: 0 gives 1 and 120 gives 255. In between the result
    // is cut, not rounded: 50 percent is 127.5 and gives 127.
    const struct {
        int percent;
        int opacity;
    } cases[] = {{0, 1}, {120, 255}, {90, 229}, {50, 127}, {100, 255}};
    for (const auto& c : cases) {
        window.SetTranslucency(c.percent);
        EXPECT_EQ(window.Opacity(), c.opacity) << c.percent;
    }
}

TEST_F(NoticeTest, AKeyPressHidesAWindowThatHidesOnInput) {
    CTransparentWnd window;
    ASSERT_TRUE(window.Create(owner->Handle(), L"알림", CTransparentWnd::kHideOnInput | CTransparentWnd::kCentreOnOwner));
    ASSERT_TRUE(window.SetBackgroundBitmap(IDB_NOTICE, 255, 255, 255));
    window.Show();
    EXPECT_TRUE(::IsWindowVisible(window.Handle()));
    // SendMessage returns once the key has been handled, so the handle can be tested next without
    // pumping messages.
    EXPECT_EQ(::SendMessageW(window.Handle(), WM_KEYDOWN, VK_SPACE, 0), 0);
    EXPECT_EQ(window.Handle(), nullptr);  // a plain transparent window is destroyed when hidden
}

TEST(BitmapRegion, RunsOfNonTransparentPixelsRowByRowFromTheBottom) {
    const std::uint32_t W = 0xFFFFFF, K = 0x2B2F36;
    const std::uint32_t pixels[] = {
        W, K, K, W, K,  // row 0: two runs, the second reaching the right edge
        W, W, W, W, W,  // row 1: none
        K, K, K, K, K,  // row 2: the whole row
    };
    const std::vector<RECT> runs = OpaqueRuns(pixels, 5, 3, RGB(255, 255, 255));
    ASSERT_EQ(runs.size(), 3u);
    // A row's index is its y, and the last row comes first, from left to right within a row. Right
    // and bottom are exclusive: the pixels 1 and 2 of row 0 give {1, 0, 3, 1}.
    const RECT expected[] = {{0, 2, 5, 3}, {1, 0, 3, 1}, {4, 0, 5, 1}};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(::EqualRect(&runs[i], &expected[i])) << i;

    const std::uint32_t white[] = {W, W, W, W};
    EXPECT_TRUE(OpaqueRuns(white, 2, 2, RGB(255, 255, 255)).empty());
}

TEST(BitmapRegion, ABitmapOfOnlyTheTransparentColourGivesAnEmptyRegion) {
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 4);
    HDC memory = ::CreateCompatibleDC(screen);
    // The previous bitmap is kept so that it can be selected back before RegionFromBitmap runs:
    // GDI lets a bitmap be selected into one device context at a time.
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    RECT all{0, 0, 8, 4};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SelectObject(memory, previous);
    HRGN region = RegionFromBitmap(bitmap, RGB(255, 255, 255));
    // A null handle would be a failure; a bitmap with nothing to keep still gives a real region,
    // which is empty.
    ASSERT_NE(region, nullptr);
    RECT box{};
    EXPECT_EQ(::GetRgnBox(region, &box), NULLREGION);
    ::DeleteObject(region);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
    ::ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace glyphard

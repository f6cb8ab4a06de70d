// The progress window: its two placements, the percentage and both forms, following the owner,
// reset, and being driven from another thread.
#include <gtest/gtest.h>

#include <thread>

#include "Glyphard/skin/FontProgressDlg.h"
#include "tests/skin/SkinTestSupport.h"

namespace glyphard {
namespace {

using test::ScreenPixel;
using test::WaitFor;

// Checks where the progress window is placed, what it shows and how it takes calls from another
// thread. The placement tests pass plain rectangles and need no window. The fixture opens a host
// at 100,60 of 820 by 580 and creates the progress window hidden, so its large form lands on the
// same rectangle as in the placement test. SetPos carries the form along with the position, so one
// call can change both the percentage and the window's place.
bool SameRect(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

RECT WindowRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

TEST(ProgressPlacement, LargeIsCentredOverTheOwnerAndAtTheOriginWithoutOne) {
    // The owner is 820 by 580, so the left edge is 100 + (820 - 360) / 2 = 330 and the top is 60 +
    // (580 - 140) / 2 = 280.
    const RECT owner{100, 60, 920, 640};
    EXPECT_TRUE(SameRect(LargeProgressPlacement(360, 140, &owner), RECT{330, 280, 690, 420}));
    EXPECT_TRUE(SameRect(LargeProgressPlacement(360, 140, nullptr), RECT{0, 0, 360, 140}));
}

TEST(ProgressPlacement, SmallIsHalfSizeInTheCornerBesideTheTaskbar) {
    // Just the work area is passed in, so the corner has to follow from its edges. Half of 360 by
    // 140 is 180 by 70: with the taskbar at the bottom, left is 1280 - 180 = 1100 and top is 860 -
    // 70 = 790.
    const struct {
        RECT workArea;
        RECT expected;
    } cases[] = {
        {{0, 0, 1280, 860}, {1100, 790, 1280, 860}},   // taskbar at the bottom: bottom-right
        {{0, 40, 1280, 900}, {1100, 40, 1280, 110}},   // at the top: top-right
        {{60, 0, 1280, 900}, {60, 830, 240, 900}},     // on the left: bottom-left
    };
    for (const auto& c : cases) {
        const RECT placed = SmallProgressPlacement(360, 140, c.workArea);
        EXPECT_TRUE(SameRect(placed, c.expected)) << placed.left << "," << placed.top;
    }
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(owner.Open(100, 60, 820, 580));
        progress = std::make_unique<CFontProgressDlg>(owner.Handle());
        ASSERT_TRUE(progress->CreateHidden());
        EXPECT_FALSE(::IsWindowVisible(progress->Window()));
    }
    // The progress window is destroyed before the host whose handle it was given; the object
    // itself goes later, with the fixture.
    void TearDown() override {
        ::DestroyWindow(progress->Window());
        owner.Destroy();
    }

    // Some pixel of the band below the bar is the percentage's red.
    bool RedTextBelowTheBar() {
        const RECT r = WindowRect(progress->Window());
        // In the large form of 360 by 140 this covers the middle 80 columns, from row 85 to row
        // 129. The limits on the three channels also accept softened edges of the red digits.
        for (int y = r.top + 85; y < r.bottom - 10; ++y) {
            for (int x = r.left + 140; x < r.right - 140; ++x) {
                const COLORREF c = ScreenPixel(x, y);
                if (GetRValue(c) > 170 && GetGValue(c) < 110 && GetBValue(c) < 110) return true;
            }
        }
        return false;
    }

    test::HostWindow owner;
    std::unique_ptr<CFontProgressDlg> progress;
};

TEST_F(ProgressTest, ShowsThePercentageInBothForms) {
    progress->SetRange(0, 200);
    progress->SetTitle(L"폰트를 활성화 합니다.");
    progress->SetItem(L"한바라고딕 Bold");
    progress->OpenProgress(owner.Handle(), true, true);
    progress->SetPos(50, true);
    // Position 50 in a range of 0 to 200 is 25 percent; 60 below gives 30.
    EXPECT_EQ(progress->Percent(), 25);
    EXPECT_EQ(CFontProgressDlg::PercentText(25), L"25 %");
    EXPECT_TRUE(::IsWindowVisible(progress->Window()));
    EXPECT_TRUE(SameRect(WindowRect(progress->Window()), progress->LargePlacement()));
    EXPECT_TRUE(SameRect(progress->LargePlacement(), RECT{330, 280, 690, 420}));
    // The pixels are read from the screen, where a window still fading in is mixed with what lies
    // behind it, so the red is looked for at full alpha.
    ASSERT_TRUE(WaitFor([&] { return progress->Alpha() == 255; }));
    ASSERT_TRUE(WaitFor([&] { return RedTextBelowTheBar(); })) << "no red percentage below the bar";

    // The other form moves the window to the corner at half size.
    progress->SetPos(60, false);
    EXPECT_EQ(progress->Percent(), 30);
    EXPECT_FALSE(progress->LargeForm());
    const RECT small = WindowRect(progress->Window());
    EXPECT_TRUE(SameRect(small, progress->SmallPlacement()));
    EXPECT_EQ(small.right - small.left, 180);
    EXPECT_EQ(small.bottom - small.top, 70);

    // Without a range the percentage stays as it is.
    progress->SetRange(7, 7);
    progress->SetPos(100, false);
    EXPECT_EQ(progress->Percent(), 30);

    // With a usable range again, the large form brings the window back from the corner to its
    // place over the owner.
    progress->SetRange(0, 100);
    progress->SetPos(10, true);
    EXPECT_TRUE(SameRect(WindowRect(progress->Window()), progress->LargePlacement()));
}

TEST_F(ProgressTest, FollowsItsOwnerAndResets) {
    progress->SetRange(0, 10);
    progress->OpenProgress(owner.Handle(), true, false);
    ::SetWindowPos(owner.Handle(), nullptr, 140, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The host does nothing about its own moves, so the test makes the call itself. The owner went
    // 40 right and 30 down, and so does the window: 330,280 becomes 370,310.
    progress->FollowOwner();
    EXPECT_TRUE(SameRect(WindowRect(progress->Window()), RECT{370, 310, 730, 450}));

    progress->SetTitle(L"폰트를 해제 합니다.");
    progress->SetItem(L"item");
    // Makes the percentage 50 first, so that the 0 after the reset is a real change.
    progress->SetPos(5, true);
    progress->ResetProgress();
    EXPECT_FALSE(::IsWindowVisible(progress->Window()));
    EXPECT_EQ(progress->Percent(), 0);
    EXPECT_TRUE(progress->GetItem().empty());
    EXPECT_TRUE(progress->GetTitle().empty());
}

TEST_F(ProgressTest, AWorkerThreadDrivesItThroughTheWindowsThread) {
    progress->SetRange(0, 200);
    progress->OpenProgress(owner.Handle(), true, true);
    bool done = false;
    std::thread worker([&] {
        for (int position = 0; position <= 100; position += 10) {
            progress->SetItem(L"font " + std::to_wstring(position));
            progress->SetPos(position, true);
        }
        done = true;
    });
    // The progress window belongs to this thread, which has to keep pumping while the worker runs.
    // With a bare join, a worker waiting for this thread to answer a message would never finish.
    ASSERT_TRUE(WaitFor([&] { return done; }));
    worker.join();
    // The worker's last position is 100 in a range of 0 to 200.
    EXPECT_EQ(progress->Percent(), 50);
    EXPECT_EQ(progress->GetItem(), L"font 100");
}

}  // namespace
}  // namespace glyphard

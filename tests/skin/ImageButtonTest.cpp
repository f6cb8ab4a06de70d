// Image buttons on a real window: each state's picture, hover by a mouse move, toggling,
// greyed, double clicks and the tooltip.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "Glyphard/skin/GdipButton.h"
#include "tests/skin/SkinTestSupport.h"
#include "Glyphard/res/resource.h"

namespace glyphard {
namespace {

using test::Near;
using test::WaitFor;
using test::WindowPixel;

constexpr COLORREF kHostColour = RGB(247, 247, 247);
constexpr COLORREF kAccent = RGB(63, 111, 224);
constexpr COLORREF kAccentHover = RGB(90, 133, 234);      // the hover picture
// Worked for red: 63 x 1.05 = 66.15, plus 0.05 x 255 = 12.75, gives 78.9 and so 79. Green and blue
// come to 129 and 248 the same way.
constexpr COLORREF kAccentBrightened = RGB(79, 129, 248);  // x 1.05 + 0.05
// 18.9 + 65.49 + 24.64 = 109.03, so all three channels are 109.
constexpr COLORREF kAccentGrey = RGB(109, 109, 109);       // 0.3 R + 0.59 G + 0.11 B
constexpr COLORREF kSwitchOff = RGB(200, 200, 200);

// Gives each test a real host window and moves the real mouse cursor, which the whole desktop
// shares. A test that leaves the cursor on a button would start the next one hovering, hence the
// parking place in SetUp.
class ImageButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Open(120, 120, 320, 120));
        ::SetCursorPos(5, 5);  // away from the buttons
    }
    void TearDown() override { host.Destroy(); }

    HWND AddButton(CGdipButton& button, int width, int height, UINT standard, UINT hover = 0, UINT alternate = 0) {
        // Created as an ordinary push button; Attach is what turns it into an owner-drawn one.
        HWND window = host.AddChild(L"BUTTON", BS_PUSHBUTTON, 1000, 20, 20, width, height);
        EXPECT_TRUE(button.LoadImages(standard, hover, alternate));
        EXPECT_TRUE(button.Attach(window));
        ::UpdateWindow(host.Handle());
        // Reading pixels makes sense only after this. With a picture that cannot be loaded the
        // button never gets this far.
        EXPECT_TRUE(WaitFor([&] { return button.Prepared(); }));
        return window;
    }

    // The button objects are locals of the tests, so they are gone before TearDown destroys the
    // windows they were attached to.
    test::HostWindow host;
};

TEST_F(ImageButtonTest, ShowsTheStandardPressedHoverAndGreyPictures) {
    CGdipButton button;
    HWND window = AddButton(button, 76, 28, IDP_SIGNIN);
    EXPECT_EQ(::GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    // Column 6 lies inside the picture in both positions; column 0 is covered only while the
    // button is not pressed.
    EXPECT_TRUE(Near(WindowPixel(window, 6, 14), kAccent));
    EXPECT_TRUE(Near(WindowPixel(window, 0, 14), kAccent));

    // Pressed: the picture moves one pixel right and down, uncovering the background.
    ::SendMessageW(window, BM_SETSTATE, TRUE, 0);
    ::UpdateWindow(window);
    EXPECT_TRUE(Near(WindowPixel(window, 0, 14), kHostColour)) << std::hex << WindowPixel(window, 0, 14);
    EXPECT_TRUE(Near(WindowPixel(window, 6, 14), kAccent));
    ::SendMessageW(window, BM_SETSTATE, FALSE, 0);

    // Hover without a hover picture: the standard one brightened.
    RECT place{};
    ::GetWindowRect(window, &place);
    ::SetCursorPos(place.left + 38, place.top + 14);
    // The cursor stands in the middle of the button, 38 of 76 across and 14 of 28 down. The hover
    // state is awaited first, then the repaint that follows it.
    ASSERT_TRUE(WaitFor([&] { return button.Hovering(); }));
    ASSERT_TRUE(WaitFor([&] { return Near(WindowPixel(window, 6, 14), kAccentBrightened, 4); }))
        << std::hex << WindowPixel(window, 6, 14);

    // The cursor is still over the button, so the grey picture has to win over the hover one.
    button.SetImage(CGdipButton::kDisabled);
    ASSERT_TRUE(WaitFor([&] { return Near(WindowPixel(window, 6, 14), kAccentGrey, 4); }))
        << std::hex << WindowPixel(window, 6, 14);
    ::SetCursorPos(5, 5);
}

TEST_F(ImageButtonTest, HoverShowsTheHoverPictureAndLeavingRestoresTheStandardOne) {
    CGdipButton button;
    HWND window = AddButton(button, 76, 28, IDP_SIGNIN, IDP_SIGNIN_HOVER);
    RECT place{};
    ::GetWindowRect(window, &place);
    ::SetCursorPos(place.left + 38, place.top + 14);
    ASSERT_TRUE(WaitFor([&] { return Near(WindowPixel(window, 6, 14), kAccentHover); }));
    ::SetCursorPos(5, 5);
    // Both conditions are awaited together, because the state can change before the new picture is
    // on the screen.
    ASSERT_TRUE(WaitFor([&] { return !button.Hovering() && Near(WindowPixel(window, 6, 14), kAccent); }));
}

TEST_F(ImageButtonTest, ToggleFlipsToTheAlternateSetAfterOnePressAndBackAfterTheNext) {
    CGdipButton button;
    HWND window = AddButton(button, 220, 32, IDP_ALL_FONTS, IDP_ALL_FONTS_HOVER, IDP_ALL_FONTS_ON);
    // 220 - 42 + 15 = 193, counted from the left edge of the 220 pixel wide button.
    const int switchX = 220 - 42 + 15;  // on the switch's track, between the knob's two places
    EXPECT_TRUE(Near(WindowPixel(window, switchX, 16), kSwitchOff)) << std::hex << WindowPixel(window, switchX, 16);
    ::SendMessageW(window, BM_CLICK, 0, 0);
    // The selection changes while the click is being handled, so it needs no waiting; the picture
    // follows with the next paint and does.
    EXPECT_TRUE(button.AlternateSelected());
    ASSERT_TRUE(WaitFor([&] { return Near(WindowPixel(window, switchX, 16), kAccent, 8); }));
    ::SendMessageW(window, BM_CLICK, 0, 0);
    EXPECT_FALSE(button.AlternateSelected());
    ASSERT_TRUE(WaitFor([&] { return Near(WindowPixel(window, switchX, 16), kSwitchOff); }));
    // Toggling does not swallow the presses: the parent is told of both.
    EXPECT_EQ(host.clicks, 2);

    // Selects the alternate set without a press. The two clicks before had left the standard one
    // selected.
    button.EnableToggle(true);
    EXPECT_TRUE(button.AlternateSelected());
}

TEST_F(ImageButtonTest, ADoubleClickIsTwoPresses) {
    CGdipButton button;
    HWND window = AddButton(button, 76, 28, IDP_SIGNIN);
    const LPARAM at = MAKELPARAM(10, 10);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(window, WM_LBUTTONUP, 0, at);
    ::SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageW(window, WM_LBUTTONUP, 0, at);
    // The result is not checked here, since the comparison below reports the actual number of
    // clicks.
    WaitFor([&] { return host.clicks >= 2; }, 1000);
    EXPECT_EQ(host.clicks, 2);
    // An owner-drawn button normally reports a quick second press to its parent as a double click,
    // so a parent that listens for clicks alone would miss it.
    EXPECT_EQ(host.doubleClicks, 0);
}

TEST_F(ImageButtonTest, TooltipIsCreatedOnFirstUseAndAnEmptyTextChangesNothing) {
    CGdipButton button;
    HWND window = AddButton(button, 76, 28, IDP_SIGNIN);
    button.SetToolTipText(L"");
    // An empty text does not even create the tooltip window.
    EXPECT_EQ(button.ToolTip(), nullptr);
    button.SetToolTipText(L"창을 닫습니다.");
    button.SetToolTipText(L"최신버전으로 업데이트 합니다.");
    HWND tooltip = button.ToolTip();
    ASSERT_NE(tooltip, nullptr);
    // The second text replaces the first in the same tool and does not add another.
    EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 1);
    wchar_t text[80] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // A tooltip finds a tool by window and ID together, so both must match what the button
    // registered: its own window and the ID 1.
    tool.hwnd = window;
    tool.uId = 1;
    tool.lpszText = text;
    ::SendMessageW(tooltip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"최신버전으로 업데이트 합니다.");
}

TEST_F(ImageButtonTest, AMissingPictureLeavesTheButtonUnprepared) {
    CGdipButton button;
    HWND window = host.AddChild(L"BUTTON", BS_PUSHBUTTON, 1000, 20, 20, 40, 20);
    // No picture has this resource ID, so loading has to report failure.
    EXPECT_FALSE(button.LoadImages(59999));
    button.Attach(window);
    ::UpdateWindow(window);
    // Something that must not happen cannot be waited for, so the button gets a fixed time in
    // which it could have painted.
    test::Settle(100);
    EXPECT_FALSE(button.Prepared());
}

}  // namespace
}  // namespace glyphard

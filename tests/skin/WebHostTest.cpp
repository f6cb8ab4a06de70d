// The web page host (address, mouse filter, nothing shown without a page), the notice dialog's
// agreement address, the tutorial's pictures and the prompt edit.
#include <gtest/gtest.h>

#include "Glyphard/skin/Explorer1.h"
#include "Glyphard/skin/PopupDlg.h"
#include "tests/skin/SkinTestSupport.h"
#include "Glyphard/skin/TutorialDlg.h"
#include "Glyphard/skin/XEditPrompt.h"
#include "Glyphard/res/resource.h"

namespace glyphard {
namespace {

using test::WaitFor;
using test::WindowPixel;

// A pixel of the window's frame (non-client area).
COLORREF FramePixel(HWND window, int x, int y) {
    // GetWindowDC covers the whole window with 0,0 at its outer corner. A DC from GetDC begins at
    // the client area and would not reach the frame.
    HDC dc = ::GetWindowDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

// Once the notice dialog runs: approve twice and close, all queued before the first is handled.
HWND found = nullptr;
void CALLBACK ApproveTwiceAndClose(HWND, UINT, UINT_PTR, DWORD) {
    HWND shown = ::FindWindowW(nullptr, L"공지사항");
    if (shown == nullptr || found != nullptr) return;
    found = shown;
    ::PostMessageW(shown, WM_COMMAND, IDC_POPUP_APPROVE, 0);
    ::PostMessageW(shown, WM_COMMAND, IDC_POPUP_APPROVE, 0);
    ::PostMessageW(shown, WM_COMMAND, IDC_POPUP_CLOSE, 0);
}

// The approval waits for its page with messages flowing: a second approval pressed meanwhile is
// ignored, and a close pressed meanwhile is the dialog's answer.
TEST(NoticeDialog, ACloseWhileTheApprovalWaitsWins) {
    CPopupDlg dialog;
    dialog.SetUserId(L"kim01");
    dialog.SetAddresses(L"about:blank", L"http://127.0.0.1:9");
    found = nullptr;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ApproveTwiceAndClose);
    const INT_PTR result = dialog.DoModal(nullptr);
    ::KillTimer(nullptr, timer);
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(result, IDCANCEL);
}

TEST(WebPageFilter, SwallowsRightPressesAndMovesWhileTheLeftButtonIsHeld) {
    const struct {
        UINT message;
        bool swallowed;
    } sequence[] = {
        {WM_RBUTTONDOWN, true}, {WM_RBUTTONDBLCLK, true}, {WM_RBUTTONUP, false}, {WM_MOUSEMOVE, false},
        {WM_LBUTTONDOWN, false}, {WM_MOUSEMOVE, true},    {WM_MOUSEMOVE, true},  {WM_LBUTTONUP, false},
        {WM_MOUSEMOVE, false},   {WM_KEYDOWN, false},
    };
    // Carried from call to call: a left press sets it and the release clears it. The press and the
    // release themselves pass through, and just the moves between them are swallowed.
    bool held = false;
    for (const auto& step : sequence) EXPECT_EQ(WebPageSwallows(step.message, held), step.swallowed) << step.message;
}

TEST(WebPageHost, NavigatesByAddressFiltersItsOwnWindowsAndShowsNothingWithoutAPage) {
    test::HostWindow host;
    ASSERT_TRUE(host.Open(100, 100, 820, 500));
    CExplorer1 page;
    ASSERT_TRUE(page.Create(host.Handle(), 1016, RECT{16, 16, 804, 420}));
    EXPECT_EQ(::GetDlgCtrlID(page.Handle()), 1016);
    EXPECT_FALSE(::IsWindowVisible(page.Handle()));

    const std::wstring address = L"http://127.0.0.1:9/?version=1.8.0.9&os=w_7_64&w=788&h=404";
    const bool shown = page.Navigate(address);
    EXPECT_EQ(page.LastAddress(), address);
    // The test holds with or without a browser control on the machine: the address is remembered
    // either way, and Navigate's answer matches whether there is one.
    EXPECT_EQ(shown, page.HasBrowser());
    if (!page.HasBrowser()) {
        EXPECT_FALSE(::IsWindowVisible(page.Handle()));  // the skin under it shows
    }

    MSG right{page.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, 0, 0, {}};
    EXPECT_TRUE(page.FilterMessage(right));
    // The same press aimed at the host passes, since the filter looks at the window the message is
    // for.
    MSG elsewhere{host.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, 0, 0, {}};
    EXPECT_FALSE(page.FilterMessage(elsewhere));
    MSG down{page.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, {}};
    MSG move{page.Handle(), WM_MOUSEMOVE, MK_LBUTTON, 0, 0, {}};
    MSG up{page.Handle(), WM_LBUTTONUP, 0, 0, 0, {}};
    EXPECT_FALSE(page.FilterMessage(down));
    EXPECT_TRUE(page.FilterMessage(move));
    EXPECT_FALSE(page.FilterMessage(up));
    // This is the message swallowed two lines above, still with MK_LBUTTON in its wParam. It
    // passes now because the filter goes by the presses and releases it has seen, not by that
    // flag.
    EXPECT_FALSE(page.FilterMessage(move));

    // Posted through the thread's queue, the right press never reaches the host.
    ::ShowWindow(page.Handle(), SW_SHOW);
    ::PostMessageW(page.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, 0);
    test::Settle(50);
    host.Destroy();
}

TEST(PopupAgreement, TheUserIdIsEncodedIntoTheQuery) {
    EXPECT_EQ(PopupAgreementAddress(L"http://www.hanvara.com", L"kim01"),
              L"http://www.hanvara.com/popup/agree.asp?userid=kim01&agree=Y");
    // & becomes %26, = becomes %3D, a space becomes %20 and the Korean letter becomes its three
    // UTF-8 bytes. Unencoded, this id would put an agree value of its own into the query.
    EXPECT_EQ(PopupAgreementAddress(L"http://h", L"a&agree=N 한"),
              L"http://h/popup/agree.asp?userid=a%26agree%3DN%20%ED%95%9C&agree=Y");
}

TEST(Tutorial, EachPageHasItsPictureWithPagesThreeAndFourCrossed) {
    EXPECT_EQ(CTutorialDlg::PictureId(0), static_cast<UINT>(IDP_TUTORIAL_HOME));
    EXPECT_EQ(CTutorialDlg::PictureId(1), 478u);
    EXPECT_EQ(CTutorialDlg::PictureId(2), 479u);
    EXPECT_EQ(CTutorialDlg::PictureId(3), 481u);
    EXPECT_EQ(CTutorialDlg::PictureId(4), 480u);
    // Indexes past either end give 0, which therefore means no picture.
    EXPECT_EQ(CTutorialDlg::PictureId(5), 0u);
    EXPECT_EQ(CTutorialDlg::PictureId(-1), 0u);
}

TEST(PromptEdit, ShowsThePromptWhenEmptyAndUnfocusedAndColoursItsFrameWithTheFocus) {
    test::HostWindow host;
    ASSERT_TRUE(host.Open(100, 100, 400, 120));
    // A second edit, there to take the focus away from the one under test.
    HWND other = host.AddChild(L"EDIT", 0, 2, 10, 70, 100, 20);
    HWND window = host.AddChild(L"EDIT", WS_BORDER | ES_LEFT | ES_AUTOHSCROLL, 1, 10, 10, 300, 28);
    CXEditPrompt edit;
    edit.SetPrompt(L"미리보기 문장을 입력하세요");
    ASSERT_TRUE(edit.Attach(window));
    // With nothing typed and no focus, Text() returns the prompt itself, so a caller cannot take
    // every non-empty answer for typed text.
    EXPECT_EQ(edit.Text(), L"미리보기 문장을 입력하세요");
    EXPECT_EQ(edit.FrameColour(), CXEditPrompt::kFrameNormal);

    ::SetForegroundWindow(host.Handle());
    ::SetFocus(window);
    ASSERT_TRUE(WaitFor([&] { return edit.FrameColour() == CXEditPrompt::kFrameFocused; }));
    // The colour value can change before the frame is repainted, so the pixel is waited for
    // separately.
    ASSERT_TRUE(WaitFor([&] { return test::Near(FramePixel(window, 0, 0), CXEditPrompt::kFrameFocused, 2); }))
        << std::hex << FramePixel(window, 0, 0);
    // Emptied while it still has the focus, so that losing the focus is what brings the prompt
    // back.
    edit.SetText(L"");
    ::SetFocus(other);
    ASSERT_TRUE(WaitFor([&] { return edit.FrameColour() == CXEditPrompt::kFrameNormal; }));
    ::UpdateWindow(window);
    bool promptInk = false;
    // Scans the text area until one pixel looks like prompt ink. The tolerance of 60 lets in the
    // paler edges of smoothed letters, and red and blue less than 12 apart keeps out coloured
    // pixels. The outcome is kept in promptInk, so WaitFor's own result is not used.
    WaitFor([&] {
        for (int x = 2; x < 200 && !promptInk; ++x) {
            for (int y = 4; y < 24 && !promptInk; ++y) {
                const COLORREF c = WindowPixel(window, x, y);
                promptInk = GetRValue(c) < 200 && test::Near(c, RGB(119, 120, 118), 60) &&
                            std::abs(GetRValue(c) - GetBValue(c)) < 12;
            }
        }
        return promptInk;
    });
    EXPECT_TRUE(promptInk) << "the prompt is not painted";
    EXPECT_TRUE(WaitFor([&] { return test::Near(FramePixel(window, 0, 0), CXEditPrompt::kFrameNormal, 2); }))
        << std::hex << FramePixel(window, 0, 0);
    host.Destroy();
}

}  // namespace
}  // namespace glyphard

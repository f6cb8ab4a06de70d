// Skinned dialogs: the companion classes, the fade-in steps, the companion following the dialog,
// the composition seen on the screen (background alpha, printed controls, caret) and the hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <set>
#include <vector>

#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/skin/ImgDialogBase.h"
#include "Glyphard/skin/SkinHookMap.h"
#include "tests/skin/SkinTestSupport.h"
#include "Glyphard/res/resource.h"
#include "winkit/Control.h"

namespace glyphard {
namespace {

using test::Near;
using test::ScreenPixel;
using test::WaitFor;

// Drives a skinned dialog and its companion window through creation, fade-in, moving, painting and
// destruction, and checks the subclass hooks on its controls. RecordingDialog places an edit and
// an image button and notes the alpha values its foreground is drawn with. The fixture's Open
// creates the dialog, moves it before showing it and waits for alpha 255, so tests can then read
// screen pixels at fixed offsets from 200,160. The hook test makes its own dialogs, because it has
// to attach a control object either before or after the hooks go on.
constexpr UINT kTestDialog = 9100;
constexpr COLORREF kAccent = RGB(63, 111, 224);

constexpr UINT kCountMe = WM_USER + 41;

// A control object of the dialog's edit that counts one message of its own.
class CountingControl : public winkit::Control {
public:
    int count = 0;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kCountMe) ++count;
        // The counted message is passed on as well, so the rest of the subclass chain still sees
        // it.
        return winkit::Control::HandleMessage(message, wParam, lParam);
    }
};

class RecordingDialog : public CImgDialogBase {
public:
    RecordingDialog() : CImgDialogBase(kTestDialog, IDP_LOGIN_BACKGROUND) {}
    std::vector<int> alphas;
    CGdipButton button;
    // When set, this control is attached to the edit during OnInitDialog, ahead of the hooks. It
    // is not owned and has to outlive the dialog's window.
    CountingControl* attachBeforeHooks = nullptr;

protected:
    BOOL OnInitDialog() override {
        if (attachBeforeHooks != nullptr) attachBeforeHooks->Attach(Window(), 1001);
        button.LoadImages(IDP_LOGIN_BUTTON, IDP_LOGIN_BUTTON_HOVER);
        button.Attach(Window(), 1002);
        button.SetPosition(206, 58);
        ::SetWindowPos(::GetDlgItem(Window(), 1001), nullptr, 58, 60, 120, 18, SWP_NOZORDER);
        // The base runs last, when the button and the edit are in place and a control given in
        // attachBeforeHooks is already in the edit's chain.
        return CImgDialogBase::OnInitDialog();
    }
    void DrawForeground(Gdiplus::Graphics&) override {
        // The foreground may be drawn several times at one alpha, so a value is noted just when it
        // differs from the last. A step backwards would be noted too, which is what the sorted
        // check relies on.
        if (alphas.empty() || alphas.back() != Alpha()) alphas.push_back(Alpha());
    }
};

class SkinnedDialogTest : public ::testing::Test {
protected:
    void Open(int x, int y) {
        ASSERT_TRUE(dialog.Create());
        ::SetWindowPos(dialog.Window(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        shownAt = ::GetTickCount64();
        ::ShowWindow(dialog.Window(), SW_SHOW);
        ASSERT_TRUE(WaitFor([&] { return dialog.Alpha() == 255; }, 5000));
        // Alpha() can reach 255 before the last paint is on the screen.
        test::Settle();
    }
    void TearDown() override {
        // A test may have destroyed the window already, which leaves the handle null.
        if (dialog.Window() != nullptr) ::DestroyWindow(dialog.Window());
    }

    RecordingDialog dialog;
    ULONGLONG shownAt = 0;
};

int CounterOf(const std::wstring& name) {
    int value = -1;
    // The result counts converted numbers, so 1 means that the counter was read: "__FakeWnd_7__"
    // gives 7. A name of another form fails the check and leaves -1.
    EXPECT_EQ(std::swscanf(name.c_str(), L"__FakeWnd_%d__", &value), 1) << std::string(name.begin(), name.end());
    return value;
}

TEST(SkinnedDialogClasses, EveryDialogObjectRegistersItsOwnCompanionClass) {
    CImgDialogBase first(kTestDialog, IDP_LOGIN_BACKGROUND);
    CImgDialogBase second(kTestDialog, IDP_LOGIN_BACKGROUND);
    // Neither dialog has been created yet: the name is settled by the constructor, and the counter
    // goes up by one for each object.
    EXPECT_EQ(CounterOf(second.CompanionClassName()), CounterOf(first.CompanionClassName()) + 1);
    EXPECT_EQ(first.ImageWidth(), 300);
    EXPECT_EQ(first.ImageHeight(), 176);

    // A picture id with no resource still constructs, with a size of 0 by 0.
    CImgDialogBase missing(kTestDialog, 59999);
    EXPECT_EQ(missing.ImageWidth(), 0);
    EXPECT_EQ(missing.ImageHeight(), 0);
}

TEST_F(SkinnedDialogTest, FadesInInStepsOfThirtyToFullAlpha) {
    Open(200, 160);
    const ULONGLONG elapsed = ::GetTickCount64() - shownAt;
    EXPECT_GE(elapsed, 150u);  // nine steps, 20 ms apart
    ASSERT_FALSE(dialog.alphas.empty());
    EXPECT_EQ(dialog.alphas.back(), 255);
    EXPECT_TRUE(std::is_sorted(dialog.alphas.begin(), dialog.alphas.end()));
    // The steps run 30, 60 and so on to 240, and the ninth would be 270 but stops at 255. Paints
    // can be merged, so not every step need be noted; the next check asks for five different
    // values.
    for (int alpha : dialog.alphas) EXPECT_TRUE(alpha % 30 == 0 || alpha == 255) << alpha;
    EXPECT_GE(std::set<int>(dialog.alphas.begin(), dialog.alphas.end()).size(), 5u);

    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(dialog.Window(), nullptr, &alpha, &flags));
    // The dialog itself stays at alpha 5. The alpha that fades to 255 belongs to the picture shown
    // by the companion.
    EXPECT_EQ(alpha, 5);
}

// A dialog object lives on between showings: one closed in the middle of its fade comes back
// fading in from nothing, not stuck at the alpha where the first fade stopped.
TEST_F(SkinnedDialogTest, EveryShowingFadesInAlsoAfterACloseDuringTheFade) {
    // Open is not used for the first showing because it waits for the fade to end. Here no
    // messages are pumped between showing and destroying, so the fade cannot finish.
    ASSERT_TRUE(dialog.Create());
    ::ShowWindow(dialog.Window(), SW_SHOW);
    ::DestroyWindow(dialog.Window());
    ASSERT_EQ(dialog.Window(), nullptr);
    ASSERT_LT(dialog.Alpha(), 255);
    // The record outlives the window, so it is emptied to make front() the first value of the
    // second showing.
    dialog.alphas.clear();
    Open(200, 160);
    ASSERT_FALSE(dialog.alphas.empty());
    // A first value of 60 is accepted, in case the step at 30 was never painted.
    EXPECT_LE(dialog.alphas.front(), 60);
    EXPECT_EQ(dialog.alphas.back(), 255);
}

TEST_F(SkinnedDialogTest, TheCompanionFollowsMovesAndSizes) {
    Open(200, 160);
    ASSERT_NE(dialog.Companion(), nullptr);
    auto same = [&] {
        RECT a{}, b{};
        ::GetWindowRect(dialog.Window(), &a);
        ::GetWindowRect(dialog.Companion(), &b);
        return ::EqualRect(&a, &b) != FALSE;
    };
    EXPECT_TRUE(same());
    ::SetWindowPos(dialog.Window(), nullptr, 237, 181, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(WaitFor(same));
    ::SetWindowPos(dialog.Window(), nullptr, 0, 0, 280, 150, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(WaitFor(same));
    // After a resize the image size is the dialog's new size, no longer the 300 by 176 of the
    // loaded picture.
    EXPECT_EQ(dialog.ImageWidth(), 280);
    EXPECT_EQ(dialog.ImageHeight(), 150);
}

TEST_F(SkinnedDialogTest, TheScreenShowsTheBackgroundWithItsAlphaAndTheControls) {
    Open(200, 160);
    // Inside the card: its white face; the image button is printed into the composition.
    // (The nearly invisible dialog may lie over its companion where the system does not keep
    // owned windows above their owner: its 5/255 tint is allowed.)
    ASSERT_TRUE(WaitFor([] { return Near(ScreenPixel(200 + 30, 160 + 150), RGB(255, 255, 255), 8); }))
        << std::hex << ScreenPixel(230, 310);
    // The button sits at 206,58, and the sample lies 6,22 inside it, at 412,240 on the screen. The
    // dialog's tint shifts a channel by 5 levels at most, which the tolerance of 8 covers.
    ASSERT_TRUE(WaitFor([] { return Near(ScreenPixel(200 + 206 + 6, 160 + 58 + 22), kAccent, 8); }))
        << std::hex << ScreenPixel(412, 240);
    // The rounded corner is transparent: what lies behind shows, not the card.
    EXPECT_FALSE(Near(ScreenPixel(200, 160), RGB(255, 255, 255), 20)) << std::hex << ScreenPixel(200, 160);
}

TEST_F(SkinnedDialogTest, TypingInAnEditShowsAThirteenPixelCaretLine) {
    Open(200, 160);
    HWND edit = ::GetDlgItem(dialog.Window(), 1001);
    ::SetForegroundWindow(dialog.Window());
    ::SetFocus(edit);
    ::SetWindowTextW(edit, L"ab");
    ::SendMessageW(edit, EM_SETSEL, 2, 2);
    ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == edit; }));
    POINT caret{};
    // The caret belongs to the edit, so its position is in the edit's client coordinates and is
    // mapped to the dialog's below. An x above 0 shows that it has moved past the start of the
    // text.
    ASSERT_TRUE(WaitFor([&] { return ::GetCaretPos(&caret) && caret.x > 0; }));
    ::MapWindowPoints(edit, dialog.Window(), &caret, 1);
    dialog.RenderLayered();
    // Adding 200,160 turns dialog coordinates into screen ones, which holds only while the client
    // area begins at the window's corner.
    const int x = 200 + caret.x, top = 160 + caret.y;
    ASSERT_TRUE(WaitFor([&] { return Near(ScreenPixel(x, top + 6), RGB(0, 0, 0), 40); }))
        << std::hex << ScreenPixel(x, top + 6);
    EXPECT_TRUE(Near(ScreenPixel(x, top), RGB(0, 0, 0), 40));
    // Rows top to top + 12 make thirteen pixels; the middle one was waited for, so both ends can
    // be read at once.
    EXPECT_TRUE(Near(ScreenPixel(x, top + 12), RGB(0, 0, 0), 40));
}

TEST_F(SkinnedDialogTest, DestroyingTheDialogRemovesItsHooksAndCompanion) {
    Open(200, 160);
    // Both handles are taken now, because the dialog can no longer supply them once it is
    // destroyed.
    HWND window = dialog.Window();
    HWND edit = ::GetDlgItem(window, 1001);
    EXPECT_TRUE(skin_hooks::IsHooked(window));
    EXPECT_TRUE(skin_hooks::IsHooked(edit));
    ::DestroyWindow(window);
    EXPECT_FALSE(skin_hooks::IsHooked(window));
    EXPECT_FALSE(skin_hooks::IsHooked(edit));
    EXPECT_EQ(dialog.Companion(), nullptr);
}

// The hooks and a control object share the edit's subclass chain: whichever came first, taking
// one off leaves the other, and the edit's own procedure, working.
TEST(SkinHooks, AControlAttachedBeforeOrAfterTheHooksStaysInTheChain) {
    // Sets a text limit and reads it back. The edit's own procedure keeps that value, so the
    // answer matches only if messages still get through to it.
    auto answersAsAnEdit = [](HWND edit, int limit) {
        ::SendMessageW(edit, EM_SETLIMITTEXT, limit, 0);
        return ::SendMessageW(edit, EM_GETLIMITTEXT, 0, 0) == limit;
    };
    for (bool before : {true, false}) {
        SCOPED_TRACE(before ? "attached before the hooks" : "attached after the hooks");
        RecordingDialog dialog;
        CountingControl control;
        if (before) dialog.attachBeforeHooks = &control;
        ASSERT_TRUE(dialog.Create());
        HWND edit = ::GetDlgItem(dialog.Window(), 1001);
        if (!before) {
            ASSERT_TRUE(control.Attach(edit));
        }
        ASSERT_TRUE(skin_hooks::IsHooked(edit));

        // The hook sits above the control in the first round and beneath it in the second, so it
        // is taken out from both places.
        skin_hooks::UnhookTree(dialog.Window());
        EXPECT_FALSE(skin_hooks::IsHooked(edit));
        ::SendMessageW(edit, kCountMe, 0, 0);
        EXPECT_EQ(control.count, 1) << "the control was cut out of the chain";
        EXPECT_TRUE(answersAsAnEdit(edit, 7)) << "the edit's own procedure was cut out of the chain";

        // The hooks go back on while the control is still attached, so that the control can now be
        // the one to leave.
        skin_hooks::SubclassTree(dialog.Window(), &dialog);
        control.Detach();
        EXPECT_TRUE(skin_hooks::IsHooked(edit)) << "the hook went with the control";
        // A limit other than the 7 used before, so the old value cannot pass for a new answer.
        EXPECT_TRUE(answersAsAnEdit(edit, 9));
        ::DestroyWindow(dialog.Window());
        EXPECT_FALSE(skin_hooks::IsHooked(edit));
    }
}

}  // namespace
}  // namespace glyphard

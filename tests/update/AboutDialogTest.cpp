// The about dialog in this test program (which carries the program's version resource, 1.0.0.1):
// its texts for each update state, its buttons and keys, and the update button's hand-off that
// saves first.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Glyphard/process/AppState.h"
#include "Glyphard/online/ConnectionState.h"
#include "Glyphard/res/resource.h"
#include "Glyphard/dialogs/AboutVersionText.h"
#include "Glyphard/dialogs/VersionInfoDlg.h"
#include "Glyphard/parts/IShellDialogsPart.h"
#include "common/version/ProgramVersion.h"

using glyphard::online::ServerUnreachable;

using common::GetProductVersion;

namespace {

using namespace glyphard;

// Runs the real about dialog modally and looks at it from inside its own message loop. Run
// publishes a Visit through g_visit and starts a timer; the timer callback finds the shown window,
// copies its texts and button states into the Visit, and posts the command that ends DoModal. The
// tests then compare the Visit, the dialog's result and the number of saves. The application state
// and the unreachable flag are shared by the whole program, so the fixture resets them around each
// test.
std::wstring Text(HWND dialog, int id) {
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// IsWindowVisible also asks the parents, so a control counts as shown only while the dialog itself
// is visible.
bool Shown(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }

// What a running modal dialog of this thread shows, read from inside its loop, and the command
// it is then given.
struct Visit {
    // IDCANCEL takes the keyboard path; other values are the control id of the button to click.
    int command = 0;
    // Null until the timer callback finds the window. After Run the window is gone, so the handle
    // only tells that it was seen.
    HWND dialog = nullptr;
    std::wstring version, server, company, product, copyright;
    bool updateShown = false, noteShown = false;
    bool closeShown = false;
};
// Neither callback is given a pointer of its own, so they reach the current Visit through this. It
// is set only while Run is under way.
Visit* g_visit = nullptr;

BOOL CALLBACK FindDialog(HWND window, LPARAM) {
    wchar_t title[64] = {};
    ::GetWindowTextW(window, title, 64);
    // The exact title tells the dialog apart from a message box titled just "Glyphard", and the
    // visibility test keeps a window that is still being set up from being read too early.
    if (std::wstring(title) == L"Glyphard 정보" && ::IsWindowVisible(window)) g_visit->dialog = window;
    return TRUE;
}

void CALLBACK VisitDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, 0);
    HWND dialog = g_visit->dialog;
    // The timer is still running here, so the search is repeated 50 ms later. It is stopped once
    // the window is found, which keeps the command from being posted twice.
    if (dialog == nullptr) return;
    ::KillTimer(nullptr, timer);
    // Everything is read before a command is posted, because the command may close the dialog and
    // destroy its controls.
    g_visit->version = Text(dialog, IDC_ABOUT_VERSION);
    g_visit->server = Text(dialog, IDC_ABOUT_SERVER_VERSION);
    g_visit->company = Text(dialog, IDC_ABOUT_COMPANY);
    g_visit->product = Text(dialog, IDC_ABOUT_PRODUCT);
    g_visit->copyright = Text(dialog, IDC_ABOUT_COPYRIGHT);
    g_visit->updateShown = Shown(dialog, IDC_ABOUT_UPDATE);
    g_visit->noteShown = Shown(dialog, IDC_ABOUT_UPDATE_NOTE);
    g_visit->closeShown = Shown(dialog, IDC_ABOUT_CLOSE);
    if (g_visit->command == IDCANCEL) {
        ::PostMessageW(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    } else {
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_visit->command, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, g_visit->command)));
    }
}

class AboutDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy of the whole state, put back in TearDown, so versions offered in one test do not
        // reach the next.
        saved = TheAppState();
        ServerUnreachable = false;
    }
    void TearDown() override {
        TheAppState() = saved;
        ServerUnreachable = false;
    }

    // Runs the dialog modally; `command` ends it once it is shown.
    INT_PTR Run(Visit& visit) {
        // Must be set before the modal loop starts, since the timer callback uses it without a
        // null check. The caller's Visit has to outlive this call.
        g_visit = &visit;
        ::SetTimer(nullptr, 0, 50, &VisitDialog);
        // The second callable stands in for saving: it counts the calls and answers with
        // saveSucceeds, so a test can make the save fail.
        CVersionInfoDlg dialog([] { return static_cast<HWND>(nullptr); }, [this] {
            ++saves;
            return saveSucceeds;
        });
        const INT_PTR result = dialog.DoModal();
        g_visit = nullptr;
        return result;
    }
    void Offer(const wchar_t* offered, bool badge) {
        TheAppState().offeredVersion = offered;
        TheAppState().newVersionBadge = badge;
    }

    AppState saved;
    int saves = 0;
    bool saveSucceeds = true;
};

TEST_F(AboutDialogTest, ShowsTheVersionResourceAndTheVersionsForEachUpdateState) {
    ASSERT_EQ(GetProductVersion(), L"1.0.0.1") << "the test program carries the product's version resource";
    struct Case {
        const wchar_t* offered;
        bool badge;
        bool unreachable;
        const wchar_t* text;
        bool update;
    };
    const Case cases[] = {
        {L"1.9.0.0", true, false, L"1.0.0.1 -> 1.9.0.0", true},  // a newer minor version: the badge
        {L"1.0.0.2", false, false, L"1.0.0.1", true},             // a newer build
        {L"1.0.0.1", false, false, L"1.0.0.1", false},            // the same
        {L"0.9.0.0", false, false, L"1.0.0.1", false},            // an older one
        {L"", false, false, L"1.0.0.1", false},                   // no check ran
        {L"1.0.0.2", false, true, L"1.0.0.1 (오프라인)", false},  // the service marked unreachable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        Offer(c.offered, c.badge);
        ServerUnreachable = c.unreachable;
        Visit visit;
        visit.command = IDC_ABOUT_CLOSE;
        EXPECT_EQ(Run(visit), IDOK);
        ASSERT_NE(visit.dialog, nullptr) << "the dialog was never shown";
        EXPECT_EQ(visit.version, c.text);
        // The server field repeats the offered version as it stands, even when it is older, empty
        // or marked offline.
        EXPECT_EQ(visit.server, c.offered);
        EXPECT_EQ(visit.updateShown, c.update);
        EXPECT_EQ(visit.noteShown, c.update);
        EXPECT_TRUE(visit.closeShown);
        EXPECT_EQ(visit.company, L"Hanvara");
        EXPECT_EQ(visit.product, L"Glyphard");
        EXPECT_NE(visit.copyright.find(L"Hanvara"), std::wstring::npos);
    }
    // Closing the dialog in all six states must not trigger a save.
    EXPECT_EQ(saves, 0);
}

TEST_F(AboutDialogTest, EscapeCancelsAndTheUpdateButtonSavesFirst) {
    Offer(L"1.9.0.0", true);
    Visit escape;
    escape.command = IDCANCEL;
    EXPECT_EQ(Run(escape), IDCANCEL);

    Visit update;
    update.command = IDC_ABOUT_UPDATE;
    // The dialog only reports the hand-off through its result; starting the updater is left to its
    // caller.
    EXPECT_EQ(Run(update), kAboutStartsUpdater);
    // The count covers both runs of this test, the cancelled one included.
    EXPECT_EQ(saves, 1);
}

TEST_F(AboutDialogTest, NoHandOffWhenTheLibraryCannotBeSaved) {
    Offer(L"1.9.0.0", true);
    saveSucceeds = false;
    // The message about it is answered, then the dialog is closed.
    Visit update;
    update.command = IDC_ABOUT_UPDATE;
    // The test thread is held inside DoModal and then inside the message box, and the visit timer
    // is already stopped, so a second thread has to answer.
    std::thread answer([] {
        HWND box = nullptr;
        // Waits at most 1000 times 20 ms, about 20 seconds, so a box that never appears cannot
        // hang this thread.
        for (int i = 0; i < 1000 && box == nullptr; ++i) {
            ::Sleep(20);
            box = ::FindWindowW(L"#32770", L"Glyphard");
        }
        if (box != nullptr) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        for (int i = 0; i < 1000; ++i) {
            ::Sleep(20);
            HWND about = ::FindWindowW(L"#32770", L"Glyphard 정보");
            // Waits until the message box has gone, so that the cancel reaches the dialog after it
            // has resumed its own loop.
            if (about != nullptr && ::FindWindowW(L"#32770", L"Glyphard") == nullptr) {
                ::PostMessageW(about, WM_COMMAND, IDCANCEL, 0);
                return;
            }
        }
    });
    // IDCANCEL can come only from the helper's later command, which shows that the failed save did
    // not end the dialog.
    EXPECT_EQ(Run(update), IDCANCEL) << "the dialog stays open when nothing could be saved";
    // The thread must be joined before it goes out of scope, or its destructor would end the
    // program.
    answer.join();
    EXPECT_EQ(saves, 1);
}

TEST(AboutVersionText, TheRuleWithoutTheWindow) {
    EXPECT_EQ(AboutVersionText(L"1.8.0.9", L"1.9.0.0", true, false).text, L"1.8.0.9 -> 1.9.0.0");
    // Version parts compare as numbers: 10 is newer than 9, although as text "10" sorts before
    // "9".
    EXPECT_TRUE(AboutVersionText(L"1.8.0.9", L"1.8.0.10", false, false).offerUpdate);
    EXPECT_EQ(AboutVersionText(L"1.8.0.9", L"1.8.0.10", false, false).text, L"1.8.0.9");
    EXPECT_FALSE(AboutVersionText(L"1.9.0.0", L"1.8.0.9", false, false).offerUpdate);
    // With no offered version the offline mark is still added to the program's own version.
    EXPECT_EQ(AboutVersionText(L"1.8.0.9", L"", false, true).text, L"1.8.0.9 (오프라인)");
}

}  // namespace

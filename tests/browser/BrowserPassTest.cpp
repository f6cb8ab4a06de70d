// The start-up pass over a large library: the window keeps answering, actions taken meanwhile
// wait and run afterwards, and a close during the pass stops it and runs once it has let go.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Glyphard/res/resource.h"
#include "tests/browser/BrowserTestHost.h"

using common::JoinPath;
using common::XML_Save;
using common::XmlNode;
using common::XmlParseOptions;

namespace browser_test {
namespace {

constexpr int kFonts = 2000;
constexpr int kPackagesOf = 20;  // packages of 100 fonts

std::wstring LargeDocument() {
    std::wstring text = L"<hanva><PackageList>";
    for (int package = 0; package < kPackagesOf; ++package) {
        text += L"<Package><PackageName>Pack " + std::to_wstring(package) + L"</PackageName><FontList>";
        for (int i = 0; i < kFonts / kPackagesOf; ++i) {
            const std::wstring n = std::to_wstring(package * 1000 + i);
            text += L"<FONTFILE><ACTIVE>" + std::wstring(package == 0 ? L"0" : L"1") + L"</ACTIVE><FILENAME>f" + n +
                    L".otf</FILENAME><FONTNAME>Face " + n + L"</FONTNAME><KIND>OTF</KIND></FONTFILE>";
        }
        text += L"</FontList></Package>";
    }
    return text + L"</PackageList></hanva>";
}

class BrowserPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hidden registered copies a previous run left, so that the pass only adds them.
        for (int package = 0; package < kPackagesOf; ++package) {
            for (int i = 0; i < kFonts / kPackagesOf; ++i) {
                const std::wstring path = JoinPath(h.library().Folders().packageBase,
                                                   L"f" + std::to_wstring(package * 1000 + i) + L".otf");
                HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_HIDDEN, nullptr);
                ASSERT_NE(file, INVALID_HANDLE_VALUE);
                ::CloseHandle(file);
            }
        }
        XmlNode root;
        XmlParseOptions options;
        const std::wstring document = LargeDocument();
        ASSERT_NE(root.Load(document.c_str(), options), nullptr);
        ASSERT_TRUE(XML_Save(h.host.root.File(L"Package.dat"), root));
        h.library().SetPackageFile(h.host.root.Path());
        ASSERT_TRUE(h.library().InitPackage());
    }

    BrowserHarness h;
};

}  // namespace

TEST_F(BrowserPassTest, TheWindowAnswersAndActionsWaitForThePass) {
    h.host.table.StopAt(kFonts / 2);
    h.StartReload(true);
    ASSERT_TRUE(WaitFor([&] { return h.browser->PassActive(); }));

    // Another thread's messages are answered while the pass runs.
    std::atomic<int> answered{0}, unanswered{0};
    std::atomic<bool> passOver{false};
    std::thread caller([&] {
        while (!passOver.load()) {
            DWORD_PTR result = 0;
            if (::SendMessageTimeoutW(h.host.window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0) {
                ++answered;
            } else {
                ++unanswered;
            }
            ::Sleep(5);
        }
    });

    // A package ticked and the switch-all pressed during the pass wait, and the list says so.
    ASSERT_TRUE(WaitFor([&] { return h.host.table.added.load() >= kFonts / 2; }));
    HTREEITEM first = h.Item(L"패키지 폰트", L"Pack 0");
    h.ClickTreeCheckBox(first);
    ASSERT_TRUE(WaitFor([&] { return h.host.Actions().Waiting() == 1; }));
    EXPECT_TRUE(h.host.Actions().Kept());
    EXPECT_NE(h.list().EmptyText().find(L"기다리는 작업 1개"), std::wstring::npos);
    EXPECT_EQ(h.list().Count(), 0);
    EXPECT_FALSE(h.tree().Checked(first));
    ASSERT_TRUE(WaitFor([&] { return answered.load() >= 3; }));  // answered while the worker is held
    h.host.table.Release();

    ASSERT_TRUE(WaitFor([&] { return !h.browser->PassActive(); }, 60000));
    passOver = true;
    caller.join();
    EXPECT_GT(answered.load(), 0);
    EXPECT_EQ(unanswered.load(), 0);

    // The held tick ran after the pass: "Pack 0" was all off and is now on.
    ASSERT_TRUE(h.Settle());
    EXPECT_TRUE(h.tree().Checked(first));
    EXPECT_TRUE(h.Registered(L"f0.otf"));
    EXPECT_EQ(h.library().m_mRegisteredFont.size(), static_cast<std::size_t>(kFonts));
    EXPECT_EQ(h.host.progress.rangeMax, kFonts);
    // Progress arrived as the main thread could take it, not as one message per font.
    EXPECT_LE(h.host.progress.positions.size(), static_cast<std::size_t>(kFonts));
}

TEST_F(BrowserPassTest, TheCloseDuringThePassStopsItAndRunsOnceEveryAddedFontIsKnown) {
    const std::size_t addedBefore = h.host.table.adds.size();  // the interface typeface
    h.host.table.StopAt(kFonts / 2);
    h.StartReload(true);
    ASSERT_TRUE(WaitFor([&] { return h.host.table.added.load() >= kFonts / 2; }));
    // A tick that waits for the pass is dropped by the close.
    h.ClickTreeCheckBox(h.Item(L"패키지 폰트", L"Pack 0"));
    ASSERT_TRUE(WaitFor([&] { return h.host.Actions().Waiting() == 1; }));

    std::size_t registeredAtClose = 0;
    std::size_t addedAtClose = 0;
    h.host.closing = true;
    EXPECT_EQ(h.host.Actions().Close([&](glyphard::library::LibraryActionQueue::Run&) {
        registeredAtClose = h.library().m_mRegisteredFont.size();
        addedAtClose = h.host.table.adds.size();
    }), 1u);
    EXPECT_FALSE(h.host.Actions().Closed()) << "the close waits for the worker to stop";
    h.host.table.Release();  // the font the worker is at may end, but no further one starts
    ASSERT_TRUE(WaitFor([&] { return h.host.Actions().Closed(); }, 60000));
    EXPECT_FALSE(h.browser->PassActive());
    EXPECT_EQ(addedAtClose, static_cast<std::size_t>(kFonts / 2));
    // Every font the pass added is one the close will release.
    EXPECT_EQ(registeredAtClose, addedAtClose - addedBefore);
    EXPECT_FALSE(h.Registered(L"f0.otf")) << "the dropped tick did not run";
    winkit::PumpWaitingMessages();
    EXPECT_EQ(h.host.table.adds.size(), addedAtClose);
    EXPECT_TRUE(h.host.progress.reset);
}

TEST_F(BrowserPassTest, ASecondPassWalksOnlyTheBranchesAddedForIt) {
    h.StartReload(true);
    ASSERT_TRUE(h.Settle(60000));
    ASSERT_EQ(h.library().LoadedFontTable.size(), static_cast<std::size_t>(kFonts));

    // A sign-in brings the catalogue: only its branch is walked.
    h.StoreFont(false, L"piece.otf");
    XmlParseOptions options;
    ASSERT_NE(h.library().m_piece.m_catalogueRoot.Load(LR"(<root><GROUPLIST><GROUP><GroupName>Bought</GroupName>
        <PACKAGE><PACKAGENAME>Piece</PACKAGENAME><FONTLIST>
          <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>piece.otf</FILENAME><FONTNAME>GH Piece</FONTNAME></FONTFILE>
          <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>other.otf</FILENAME><FONTNAME>GH Other</FONTNAME></FONTFILE>
        </FONTLIST></PACKAGE></GROUP></GROUPLIST></root>)", options), nullptr);
    h.library().m_piece.SetCataloguePath(h.host.root.Path(), L"tester");
    h.host.Actions().Enqueue(glyphard::library::LibraryAction::kSignIn,
                             [&](glyphard::library::LibraryActionQueue::Run& run) { h.browser->StartOnlineLibrary(run); });
    ASSERT_TRUE(h.Settle());
    EXPECT_EQ(h.library().LoadedFontTable.size(), static_cast<std::size_t>(kFonts + 2));
    EXPECT_TRUE(h.Registered(L"piece.otf"));
    EXPECT_EQ(h.browser->FontTotal(), static_cast<std::size_t>(kFonts + 2));
    EXPECT_TRUE(h.tree().Checked(h.Item(L"Bought", L"Piece")));
}

}  // namespace browser_test

// The font page of the real Glyphard.exe: a library with a TrueType/OpenType pair, a file shared
// by two packages, inactive fonts and a font without its file. After the start-up pass the tree
// shows what is registered; ticking a package, a row's box, the deferred save, the search and
// the size box behave as the user expects; the window answers while a pass over 2,000 fonts
// runs. The program is driven by messages and clicks; what it shows is read back from its
// controls. Every wait is bounded.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"
#include "tests/browser/RemoteControls.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/FontRecordReader.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"
#include "common/xml/XmlNode.h"

using glyphard::library::CPackage;
using glyphard::library::ForEachPackageDocumentFont;
using glyphard::library::StoredFileAlternativeName;
using glyphard::library::Win32LibraryFolderSystem;
using glyphard::library::_FontInfo;

using common::JoinPath;
using common::XML_Load;
using common::XML_Save;
using common::XmlNode;
using common::XmlParseOptions;

namespace browser_test {
namespace {

using namespace app_test;
using namespace std::chrono_literals;

// The ids are looked up with GetDlgItem in the window of another process, so they must equal the
// ids the program gives its own controls.
constexpr int kFontList = 1002;
constexpr int kSearchText = 1025;
constexpr int kGroupTree = 1031;
constexpr int kPreviewSize = 1076;
constexpr int kFontsTab = 1112;
constexpr int kSearchButton = 1116;
constexpr wchar_t kPackages[] = L"패키지 폰트";

// The source fonts come from the host's DejaVu folder, so they must be installed there; a file
// that is absent makes the copy in Store fail and ends the test's set-up.
std::wstring DejaVu(const char* file) { return HostPathForWine(std::string("/usr/share/fonts/truetype/dejavu/") + file); }

// The names the rows are expected to show are the FONTNAME values here, not the faces inside the
// stored files: GHOffMono.ttf is filled from DejaVuSansMono.ttf yet is awaited as "Go Mono". The
// seven FONTFILE records hold five different names, which is the row count FixtureLibraryTest
// waits for.
const std::wstring kDocument = LR"(<hanva><Date/><PackageList>
<Package><PackageName>Duo</PackageName><FontList>
  <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>GHDuo.ttf</FILENAME><FONTNAME>DejaVu Sans</FONTNAME><KIND>TTF</KIND></FONTFILE>
  <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>GHDuo.otf</FILENAME><FONTNAME>DejaVu Sans</FONTNAME><KIND>OTF</KIND></FONTFILE>
</FontList></Package>
<Package><PackageName>Shared A</PackageName><FontList>
  <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>GHShared.ttf</FILENAME><FONTNAME>DejaVu Serif</FONTNAME><KIND>TTF</KIND></FONTFILE>
</FontList></Package>
<Package><PackageName>Shared B</PackageName><FontList>
  <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>GHShared.ttf</FILENAME><FONTNAME>DejaVu Serif</FONTNAME><KIND>TTF</KIND></FONTFILE>
</FontList></Package>
<Package><PackageName>Off</PackageName><FontList>
  <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>GHOffMono.ttf</FILENAME><FONTNAME>Go Mono</FONTNAME><KIND>TTF</KIND></FONTFILE>
  <FONTFILE><ACTIVE>0</ACTIVE><FILENAME>GHOffBold.otf</FILENAME><FONTNAME>GH Mono Bold</FONTNAME><KIND>OTF</KIND></FONTFILE>
</FontList></Package>
<Package><PackageName>Broken</PackageName><FontList>
  <FONTFILE><ACTIVE>1</ACTIVE><FILENAME>GHMissing.ttf</FILENAME><FONTNAME>GH Missing</FONTNAME><KIND>TTF</KIND></FONTFILE>
</FontList></Package>
</PackageList></hanva>)";

// The base fixture prepares folders and settings but starts nothing. A test or derived fixture
// first calls WriteDocument and Store, then Start, so that the program finds its library on disk
// when it launches. The test process shares no objects with the program, only files, settings and
// window messages.
class MainWindowBrowserTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        Win32LibraryFolderSystem system;
        // Has to run before Store and RegisteredCopy, which take their folders from this object.
        library.InitFolders(system);
        WriteMachineValue(L"First2", L"No");  // no tutorial over the page
        // Logging is switched on because some tests search LogBytes for what the program did.
        WriteConfig("Log=1\r\n");
    }
    void TearDown() override {
        // The program goes first, since Windows does not delete a file that a running process
        // holds open without delete sharing.
        program.reset();
        // The results are ignored on purpose: the list also names registered copies that the
        // program may not have made, and deleting those just fails.
        for (const std::wstring& file : created) ::DeleteFileW(file.c_str());
        ProgramFolderTest::TearDown();
    }

    // The text goes through the parser and XML_Save instead of being written raw, so the file has
    // the form that XML_Load reads back in SavedActive.
    void WriteDocument(const std::wstring& text) {
        XmlNode root;
        XmlParseOptions options;
        ASSERT_NE(root.Load(text.c_str(), options), nullptr);
        ASSERT_TRUE(XML_Save(Document(), root));
    }
    std::wstring Document() const { return (folder / L"Package.dat").wstring(); }

    // The stored file of a package font, as the package installation leaves it.
    void Store(const std::wstring& fileName, const std::wstring& source, bool link = false) {
        // The store does not use the plain file name; the name comes from
        // StoredFileAlternativeName, while the registered copy in packageBase keeps the name of
        // the record.
        const std::wstring stored = JoinPath(library.Folders().packageStore, StoredFileAlternativeName(fileName));
        // A hard link spares copying the data, which matters for thousands of fonts. It works only
        // within one volume, so the line below falls back to a copy when the link cannot be made.
        const bool made = link ? ::CreateHardLinkW(stored.c_str(), source.c_str(), nullptr) != FALSE
                               : ::CopyFileW(source.c_str(), stored.c_str(), FALSE) != FALSE;
        ASSERT_TRUE(made || ::CopyFileW(source.c_str(), stored.c_str(), FALSE));
        created.push_back(stored);
        // The program creates this second file itself when it switches the font on; it is noted
        // here so that TearDown removes it too.
        created.push_back(RegisteredCopy(fileName));
    }
    std::wstring RegisteredCopy(const std::wstring& fileName) const {
        return JoinPath(library.Folders().packageBase, fileName);
    }
    // Tells from outside the program whether a font is switched on, by its hidden copy in
    // packageBase. The comparison with INVALID_FILE_ATTRIBUTES is needed because that value has
    // all bits set: for an absent file, 0xFFFFFFFF & 0x2 would give 2 and read as hidden.
    bool HiddenCopy(const std::wstring& fileName) const {
        const DWORD attributes = ::GetFileAttributesW(RegisteredCopy(fileName).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    }

    // Starts the program and opens its font page.
    void Start() {
        program = std::make_unique<RunningProgram>(ProgramPath(), L"", folder.wstring());
        ASSERT_TRUE(program->Started());
        window = program->WaitForShownMainWindow(60s);
        ASSERT_NE(window, nullptr) << program->Describe();
        // Item, Checked and the click and row helpers go through this object, so none of them may
        // be called before Start has reached this point.
        remote = std::make_unique<RemoteControls>(program->Id());
        ASSERT_TRUE(remote->Ready());
        tree = ::GetDlgItem(window, kGroupTree);
        list = ::GetDlgItem(window, kFontList);
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(kFontsTab, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, kFontsTab)));
        // The tab click is only posted and may not be handled yet when the call returns; the list
        // becoming visible is the sign that the page is open.
        ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(list) != FALSE; }, 20s));
    }
    std::wstring ProgramPath() const { return (folder / L"Glyphard.exe").wstring(); }

    HTREEITEM Item(const std::wstring& top, const std::wstring& package = L"") { return remote->Find(tree, top, package); }
    // An item that is not in the tree reads as unchecked, which lets the waits poll while the
    // program is still filling the tree.
    bool Checked(const std::wstring& top, const std::wstring& package = L"") {
        HTREEITEM item = Item(top, package);
        return item != nullptr && remote->TreeChecked(tree, item);
    }
    void Click(HWND control, POINT at) { RemoteControls::Click(control, at); }
    void ClickCheckBox(HTREEITEM item) { remote->ClickTreeCheckBox(tree, item); }
    void ClickLabel(HTREEITEM item) { remote->ClickTreeLabel(tree, item); }
    void ClickRowBox(int row) { remote->ClickRowCheckBox(list, row); }
    // Return as the keyboard leaves it in the program's queue: addressed to the focused control.
    static void PressReturn(HWND focused) {
        ::PostMessageW(focused, WM_KEYDOWN, VK_RETURN, 0x001C0001);
        ::PostMessageW(focused, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001u));
    }
    // For comparisons that must not depend on the row order. The sort goes by character code, so
    // "GH Mono Bold" comes before "Go Mono" because 'H' is less than 'o'.
    std::vector<std::wstring> SortedFaces() {
        std::vector<std::wstring> faces = remote->Faces(list);
        std::sort(faces.begin(), faces.end());
        return faces;
    }
    // Compares the rows in their exact order, and returns false only after the full 20 seconds
    // without a match.
    bool ShowsPackage(const std::vector<std::wstring>& faces) {
        return WaitFor([&] { return remote->Faces(list) == faces; }, 20s);
    }
    // ACTIVE of a font in the package document on disk.
    std::wstring SavedActive(const std::wstring& package, const std::wstring& fileName) {
        XmlNode root;
        // The markers in angle brackets equal neither "0" nor "1", so a poll simply tries again
        // while the file cannot be read, and a failed comparison prints which case it was.
        if (!XML_Load(Document(), root)) return L"<unreadable>";
        std::wstring active = L"<missing>";
        ForEachPackageDocumentFont(root, [&](const _FontInfo& font, XmlNode&) {
            // The walk does not stop at a match; if several records fit, the last one decides.
            if (font.PACKAGENAME == package && font.FILENAME == fileName) active = font.ACTIVE;
        });
        return active;
    }

    CPackage library;
    std::vector<std::wstring> created;
    std::unique_ptr<RunningProgram> program;
    std::unique_ptr<RemoteControls> remote;
    // The three handles belong to the running program: null until Start, and of no use once
    // TearDown has ended it.
    HWND window = nullptr;
    HWND tree = nullptr;
    HWND list = nullptr;
};

// Adds the small library of kDocument and starts the program on it, so a test body begins with the
// start-up pass finished and the list filled. If a fatal assertion fails on the way, gtest skips
// the body but still runs TearDown.
class FixtureLibraryTest : public MainWindowBrowserTest {
protected:
    void SetUp() override {
        MainWindowBrowserTest::SetUp();
        WriteDocument(kDocument);
        Store(L"GHDuo.ttf", DejaVu("DejaVuSans.ttf"));
        // The .otf file gets the same content as the .ttf, so what the tests expect of OpenType
        // fonts rests on the record and the file name, not on the data.
        Store(L"GHDuo.otf", DejaVu("DejaVuSans.ttf"));
        Store(L"GHShared.ttf", DejaVu("DejaVuSerif.ttf"));
        Store(L"GHOffMono.ttf", DejaVu("DejaVuSansMono.ttf"));
        Store(L"GHOffBold.otf", DejaVu("DejaVuSansMono-Bold.ttf"));
        // No file is stored for this font, which is what makes it fail; only its possible
        // registered copy is listed for removal.
        created.push_back(RegisteredCopy(L"GHMissing.ttf"));
        Start();
        // The pass is over once the boxes show the active fonts; then the page fills its list.
        ASSERT_TRUE(WaitFor([&] { return Checked(kPackages, L"Duo"); }, 60s)) << program->Describe();
        // Five rows come from seven records: the Duo pair shares one face, and so do the two
        // records of GHShared.ttf.
        ASSERT_TRUE(WaitFor([&] { return remote->Rows(list) == 5 && Settled(window); }, 20s));
    }
};

}  // namespace

TEST_F(FixtureLibraryTest, AfterThePassTheBoxesShowTheRegisteredFonts) {
    EXPECT_TRUE(Checked(kPackages));
    EXPECT_TRUE(Checked(kPackages, L"Shared A"));
    EXPECT_TRUE(Checked(kPackages, L"Shared B"));  // its file is registered for "Shared A"
    EXPECT_FALSE(Checked(kPackages, L"Off"));
    EXPECT_FALSE(Checked(kPackages, L"Broken"));
    for (const wchar_t* file : {L"GHDuo.ttf", L"GHDuo.otf", L"GHShared.ttf"}) EXPECT_TRUE(HiddenCopy(file));
    // GHMissing.ttf is marked active in the document, yet there is no stored file to make a copy
    // from.
    for (const wchar_t* file : {L"GHOffMono.ttf", L"GHOffBold.otf", L"GHMissing.ttf"}) EXPECT_FALSE(HiddenCopy(file));
    EXPECT_NE(LogBytes().find("[LoadFontThread]"), std::string::npos);
}

TEST_F(FixtureLibraryTest, TickingAPackageSwitchesItsFontsOnAndChecksItsGroup) {
    ClickCheckBox(Item(kPackages, L"Off"));
    // The copies below are checked without a further wait, so the test relies on the box turning
    // on only after both fonts are switched.
    ASSERT_TRUE(WaitFor([&] { return Checked(kPackages, L"Off"); }, 20s));
    EXPECT_TRUE(HiddenCopy(L"GHOffMono.ttf"));
    EXPECT_TRUE(HiddenCopy(L"GHOffBold.otf"));
    EXPECT_TRUE(Checked(kPackages));
    // Either row order is accepted; the second is tried once the first has gone 20 seconds without
    // a match.
    ASSERT_TRUE(ShowsPackage({L"Go Mono", L"GH Mono Bold"}) || ShowsPackage({L"GH Mono Bold", L"Go Mono"}));
    EXPECT_TRUE(remote->RowChecked(list, 0) && remote->RowChecked(list, 1));
}

TEST_F(FixtureLibraryTest, ARowsBoxSwitchesItsFontAndTheSaveFollowsThreeSecondsLater) {
    ClickLabel(Item(kPackages, L"Shared A"));
    ASSERT_TRUE(ShowsPackage({L"DejaVu Serif"}));
    ASSERT_TRUE(remote->RowChecked(list, 0));
    // Taken before the click, so the time measured below includes the whole delay. The limit of
    // 2500 ms leaves some slack under the three seconds.
    const auto clicked = std::chrono::steady_clock::now();
    ClickRowBox(0);
    ASSERT_TRUE(WaitFor([&] { return !remote->RowChecked(list, 0); }, 20s));
    EXPECT_TRUE(WaitFor([&] { return !Checked(kPackages, L"Shared B"); }, 20s));  // the same file
    // The wait is on "Shared A" because its record starts as 1 in kDocument. "Shared B" starts as
    // 0 there and could not show that a save had happened.
    ASSERT_TRUE(WaitFor([&] { return SavedActive(L"Shared A", L"GHShared.ttf") == L"0"; }, 30s)) << LogBytes();
    EXPECT_GE(std::chrono::steady_clock::now() - clicked, 2500ms);  // the deferred save, not at once
    EXPECT_EQ(SavedActive(L"Shared B", L"GHShared.ttf"), L"0");
}

TEST_F(FixtureLibraryTest, SwitchingOnAFontWithoutItsFileLeavesItsRowUnchecked) {
    ClickLabel(Item(kPackages, L"Broken"));
    ASSERT_TRUE(ShowsPackage({L"GH Missing"}));
    ClickRowBox(0);
    // The box is unchecked before and after the attempt, so the tree and list offer nothing to
    // wait for; the log entry shows that the program has tried. The bytes are written as escapes
    // so that the encoding of this source file cannot change them.
    ASSERT_TRUE(WaitFor([&] { return LogBytes().find("GHMissing.ttf") != std::string::npos &&
                                     LogBytes().find("\xC8\xB0\xBC\xBA\xC8\xAD : GHMissing.ttf") != std::string::npos; },
                        20s));
    EXPECT_FALSE(remote->RowChecked(list, 0));
    EXPECT_FALSE(Checked(kPackages, L"Broken"));
    EXPECT_FALSE(HiddenCopy(L"GHMissing.ttf"));
}

TEST_F(FixtureLibraryTest, SearchListsTheFontsOfItsTypeOrName) {
    ClickLabel(Item(kPackages, L"Off"));
    // Starts from a known list that differs from each result expected below, so a match shows that
    // the search has refilled it.
    ASSERT_TRUE(WaitFor([&] { return SortedFaces() == std::vector<std::wstring>{L"GH Mono Bold", L"Go Mono"}; }, 20s));
    // Sets the text, posts the button click and waits for the result. WM_SETTEXT may carry a
    // pointer into this process because Windows copies the text across. The expected faces are
    // taken by value since they are sorted here to match SortedFaces.
    auto search = [&](const wchar_t* text, std::vector<std::wstring> expected) {
        ::SendMessageW(::GetDlgItem(window, kSearchText), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(kSearchButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, kSearchButton)));
        std::sort(expected.begin(), expected.end());
        return WaitFor([&] { return SortedFaces() == expected; }, 20s);
    };
    EXPECT_TRUE(search(L"otf", {L"DejaVu Sans", L"GH Mono Bold"}));  // the OpenType files
    // The lower-case text has to find "Go Mono", so the match must ignore case.
    EXPECT_TRUE(search(L"go", {L"Go Mono"}));
    // Every face once (the package fonts are one map): the pair and the shared file give one row each.
    EXPECT_TRUE(search(L"", {L"DejaVu Sans", L"DejaVu Serif", L"GH Missing", L"GH Mono Bold", L"Go Mono"}));
}

TEST_F(FixtureLibraryTest, TheSizeBoxHoldsTypedSizesWithinTenAndFifty) {
    HWND size = ::GetDlgItem(window, kPreviewSize);
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    // GetFocus reports only on the calling thread's own input queue, so the focus of the program
    // is read through GetGUIThreadInfo, which fails unless cbSize is set first.
    auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return ::GetGUIThreadInfo(thread, &info) && info.hwndFocus == size;
    };
    auto text = [&] {  // an edit of another process answers WM_GETTEXT, not GetWindowText
        wchar_t buffer[16] = {};
        ::SendMessageW(size, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(buffer));
        return std::wstring(buffer);
    };
    // The window takes the keyboard first: its activation would move the focus otherwise.
    ::SetForegroundWindow(window);
    ASSERT_TRUE(WaitFor(
        [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof(info);
            return ::GetGUIThreadInfo(thread, &info) && info.hwndActive == window && Settled(window);
        },
        20s));
    // One full round: click into the box, wait until it is empty, set the text, press Return,
    // compare, and leave the box. Typing 5 must give 10, 99 must give 50, and 22 must stay as it
    // is.
    auto type = [&](const wchar_t* typed, const wchar_t* expected) {
        Click(size, POINT{4, 4});  // the focus: the box empties for typing
        // The text may be set only after the box has emptied itself; an emptying that came later
        // would wipe out the typed size.
        EXPECT_TRUE(WaitFor([&] { return focused() && text().empty(); }, 20s));
        EXPECT_TRUE(Settled(window));
        ::SendMessageW(size, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed));
        PressReturn(size);
        // The result is kept rather than asserted, so that after a failure the focus still leaves
        // the box and the next round can start.
        const bool shown = WaitFor([&] { return text() == expected; }, 20s);
        if (!shown) {
            GUITHREADINFO info{};
            info.cbSize = sizeof(info);
            ::GetGUIThreadInfo(thread, &info);
            ADD_FAILURE() << "the box shows " << testing::PrintToString(text()) << " focus " << info.hwndFocus << " size "
                          << size << " active " << info.hwndActive << " capture " << info.hwndCapture << " flags "
                          << info.flags;
        }
        // The next round needs this: its click empties the box by giving it the focus, which takes
        // effect only if the focus was elsewhere.
        Click(list, POINT{2, 2});  // the focus leaves the box
        EXPECT_TRUE(WaitFor([&] { return !focused(); }, 20s));
        return shown;
    };
    EXPECT_TRUE(type(L"5", L"10"));
    EXPECT_TRUE(type(L"99", L"50"));
    EXPECT_TRUE(type(L"22", L"22"));
}

TEST_F(MainWindowBrowserTest, TheWindowAnswersWhileAPassOverTwoThousandFontsRuns) {
    constexpr int kFonts = 2000;
    std::wstring document = L"<hanva><PackageList><Package><PackageName>Many</PackageName><FontList>";
    for (int n = 0; n < kFonts; ++n) {
        const std::wstring file = L"GHMany" + std::to_wstring(n) + L".ttf";
        document += L"<FONTFILE><ACTIVE>1</ACTIVE><FILENAME>" + file + L"</FILENAME><FONTNAME>GH Many " +
                    std::to_wstring(n) + L"</FONTNAME><KIND>TTF</KIND></FONTFILE>";
        // Asks for hard links, so that the 2,000 stored names can share the data of one small
        // font.
        Store(file, HostPathForWine(GH_SMALL_FONT), true);
    }
    WriteDocument(document + L"</FontList></Package></PackageList></hanva>");
    Start();
    int answered = 0, answeredDuringThePass = 0, unanswered = 0;
    // Each turn probes the window once, until the package's box shows that the pass is over.
    while (!Checked(kPackages, L"Many")) {
        DWORD_PTR ignored = 0;
        // WM_NULL does nothing, but the window's thread must still process it, so a reply shows
        // that the thread is handling messages. A return of 0 means that no reply came within 2000
        // ms or that the call failed.
        if (::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored) != 0) {
            ++answered;
            // The box is read again after the reply, so an answer that arrived once the pass had
            // ended is not counted as given during it.
            answeredDuringThePass += Checked(kPackages, L"Many") ? 0 : 1;
        } else {
            ++unanswered;
        }
        // Bounds the loop by probes: with a sleep of 5 ms each, 20,000 of them allow at least 100
        // seconds.
        ASSERT_LT(answered + unanswered, 20000) << "the pass did not end";
        ::Sleep(5);
    }
    EXPECT_EQ(unanswered, 0);
    // Without this, a pass that had finished before the first probe would satisfy the check above
    // with nothing measured.
    EXPECT_GT(answeredDuringThePass, 0);
    // The first and the last font of the loop, n = 0 and n = 1999, stand for the whole range.
    EXPECT_TRUE(HiddenCopy(L"GHMany0.ttf"));
    EXPECT_TRUE(HiddenCopy(L"GHMany1999.ttf"));
}

}  // namespace browser_test

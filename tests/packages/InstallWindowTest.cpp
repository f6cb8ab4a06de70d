// Installing packages through the real dialogs: the installation dialog, the licence and the
// registration option, driven as a user drives them, and the four ways in.
#include <gtest/gtest.h>

#include <windows.h>
#include <dbt.h>

#include <algorithm>

#include "tests/library/LibraryTestSupport.h"
#include "tests/packages/PackageFixture.h"
#include "tests/packages/PackageTestHost.h"
#include "common/codec/StoredDocument.h"
#include "common/codec/SymbolCodec.h"
#include "common/io/FileSystem.h"
#include "common/text/TextConversion.h"

using glyphard::library::ReadPackageFonts;
using glyphard::library::_FontInfo;

using common::Encode;
using common::FileExists;
using common::JoinPath;
using common::ReadWholeFile;
using common::WideToCp949;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;

using namespace package_test;

namespace {

// ModalScript compares titles for equality, so a changed caption leaves its step waiting until the
// deadline instead of matching some other window.
constexpr wchar_t kInstallTitle[] = L"패키지 설치";
constexpr wchar_t kLicenceTitle[] = L"라이선스 동의";
constexpr wchar_t kOptionsTitle[] = L"폰트등록 옵션 선택";

// Centres of the installation dialog's elements.
constexpr POINT kInstallButton{345, 343};
constexpr POINT kWebButton1{121, 343};
constexpr POINT kWebButton2{217, 343};
constexpr POINT kCloseBox{397, 24};

// The elements are reached by their position in the client area, so moving one in the dialog means
// changing its constant above.
void Press(HWND dialog, POINT at) { ClickAt(dialog, at.x, at.y); }

// Coordinates are relative to the client area. The pixel is read at once, while the presses of a
// step are only posted, so a step can sample first and close the dialog afterwards.
COLORREF PixelOf(HWND window, int x, int y) {
    HDC dc = ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

// Each channel may differ by up to 8, so an expected 0xC8 (200) accepts 192 to 208. The channel
// values are promoted to int before the subtraction, so a negative difference reaches abs intact.
bool Near(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// Accepts the licence and picks a registration option.
ModalScript& AgreeAndChoose(ModalScript& script, int option) {
    // Adds two steps and returns the script, so a test can chain the windows it expects next. The
    // option is captured by value because the step runs long after this function has returned.
    return script.On(kLicenceTitle, [](HWND d) { Click(d, IDOK); })
        .On(kOptionsTitle, [option](HWND d) {
            ::PostMessageW(::GetDlgItem(d, option), BM_CLICK, 0, 0);
            // Both messages are posted to the same thread, so the option is already chosen when
            // the dialog handles OK.
            Click(d, IDOK);
        });
}

class InstallWindowTest : public PackageTestHost {
protected:
    std::unique_ptr<XmlNode> Document() { return library_test::LoadDocument(DocumentPath()); }
    // Returns the path of the package file, which the drive test copies. Tests that need several
    // packages side by side give each its own folder under root.
    std::wstring WriteFixture(const PackageFixture& fixture, const std::wstring& folder = L"pkg") {
        return WritePackageFolder(root.File(folder), fixture);
    }
};

// The licence is the last point at which the user can back out: after a refusal there must be no
// document, no picture folder, no font store and no reload. The web buttons work before that
// point.
TEST_F(InstallWindowTest, DecliningTheLicenceInstallsNothing) {
    WriteFixture(PackageFixture{});
    std::wstring name, licence;
    ModalScript script;
    script
        .On(kInstallTitle,
            [&](HWND d) {
                name = ItemText(d, IDC_INSTALL_PACKAGE_NAME);
                Press(d, kWebButton1);
                Press(d, kWebButton2);
                // The three presses are only queued here and handled in this order once the step
                // has returned, so both pages are opened before the licence appears.
                Press(d, kInstallButton);
            })
        .On(kLicenceTitle, [&](HWND d) {
            licence = ItemText(d, IDC_LICENSE_TEXT);
            Click(d, IDCANCEL);
        });
    // The script must start before InstallNow, which blocks until its dialogs are gone; from then
    // on only the timer can move the steps on.
    script.Start();
    // The result is 0 although nothing was installed. In these tests -1 comes back when there is
    // no package file, so the outcome has to be read from the disk and from reloads.
    EXPECT_EQ(InstallNow(root.File(L"pkg")), 0);
    EXPECT_TRUE(script.Finished()) << script.Failure();

    EXPECT_EQ(name, L"테스트 패키지");
    EXPECT_EQ(licence, L"제1조 이 폰트는 테스트용입니다.\r\n제2조 배포하지 마세요.\r\n");
    // Both buttons lead to the same address with this fixture, so the two equal entries show that
    // each press opened one page.
    EXPECT_EQ(openedPages, (std::vector<std::wstring>{L"http://127.0.0.1/hanvafont", L"http://127.0.0.1/hanvafont"}));
    EXPECT_FALSE(FileExists(DocumentPath()));
    EXPECT_FALSE(root.Exists(L"program/images"));
    EXPECT_FALSE(std::filesystem::exists(Folders().packageFallbackStore));
    EXPECT_EQ(reloads, 0);
}

// Follows one complete installation: the document entry, the unpacked files, the picture, and then
// the registration after the reload. The user id is set first because it has to turn up in the
// package's UserId element.
TEST_F(InstallWindowTest, AcceptedWithRegisterAllTheFontsAreRegisteredAfterTheReload) {
    userId = L"demo";
    WriteFixture(PackageFixture{});
    ModalScript script;
    script.On(kInstallTitle, [](HWND d) { Press(d, kInstallButton); })
        .On(kLicenceTitle,
            [](HWND d) {
                // Escape, Enter and Alt+F4 do not end the licence, not even on "거부": only a
                // click on its buttons does.
                HWND decline = ::GetDlgItem(d, IDCANCEL);
                ::SetFocus(decline);
                PressKey(decline, WM_KEYDOWN, VK_ESCAPE);
                PressKey(decline, WM_KEYDOWN, VK_RETURN);
                PressKey(::GetDlgItem(d, IDC_LICENSE_TEXT), WM_KEYDOWN, VK_ESCAPE);
                PressKey(d, WM_SYSKEYDOWN, VK_F4);
                // Posted last, so the dialog has handled all the keys before it. Had one of them
                // declined the licence, the options window would never come and the script would
                // fail at its deadline.
                Click(d, IDOK);
            })
        .On(kOptionsTitle,
            [](HWND d) {
                PressKey(::GetDlgItem(d, IDOK), WM_KEYDOWN, VK_ESCAPE);
                // The missing choice brings up the message box of the next step. The options title
                // then has a second step, because the user has to be able to choose after the
                // message.
                Click(d, IDOK);  // without a choice
            })
        .On(L"Glyphard", [](HWND box) { Click(box, IDOK); }, L"옵션을 선택해주세요")
        .On(kOptionsTitle, [](HWND d) {
            ::PostMessageW(::GetDlgItem(d, IDC_OPTION_ALL), BM_CLICK, 0, 0);
            Click(d, IDOK);
        });
    script.Start();
    EXPECT_EQ(InstallNow(root.File(L"pkg")), 0);
    ASSERT_TRUE(script.Finished()) << script.Failure();

    auto document = Document();
    EXPECT_EQ(library_test::ValueAt(*document, {L"PackageList", L"Package", L"UserId"}), L"demo");
    EXPECT_EQ(library_test::ValueAt(*document, {L"PackageList", L"Package", L"PackageCode"}), L"T100");
    const auto fonts = library_test::FontFiles(*document);
    // The count is asserted first, since the loop below would pass without checking anything on an
    // empty list.
    ASSERT_EQ(fonts.size(), 2u);
    for (const XmlNode* font : fonts) EXPECT_EQ(XmlGetChildValue(font, L"ACTIVE"), L"1");

    const std::wstring fallback = Folders().packageFallbackStore;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(JoinPath(fallback, L"alpha.ttf"), bytes));
    EXPECT_EQ(bytes, FontBytes(L"alpha.ttf"));
    EXPECT_TRUE(FileExists(JoinPath(fallback, L"beta.otf")));
    // For a missing folder the call returns INVALID_FILE_ATTRIBUTES, which has every bit set and
    // would look hidden. The check has meaning because the ASSERT above has already read a file
    // from this folder.
    EXPECT_NE(::GetFileAttributesW(fallback.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    // The picture is stored under a name built from the package code, here T100.
    EXPECT_TRUE(FileExists(JoinPath(ProgramFolder(), L"images\\package_T100.bmp")));

    // The reload finds the package, and the start-up pass registers its fonts from where they
    // were unpacked.
    EXPECT_EQ(reloads, 1);
    ASSERT_TRUE(package.IsPackageDocumentPresent());
    RegisterPackageDocument();
    // Comparing whole vectors also checks the order and that nothing else was registered:
    // alpha.ttf comes before beta.otf, once each.
    EXPECT_EQ(table.adds, (std::vector<std::wstring>{JoinPath(Folders().packageBase, L"alpha.ttf"),
                                                     JoinPath(Folders().packageBase, L"beta.otf")}));
}

// The library loads its copy of the document before the installation adds a package to the file.
// The save that follows must write the pending change to the old font without dropping the new
// package, so the order load, switch on, install, save is the point of the test.
TEST_F(InstallWindowTest, ASaveBeforeTheReloadKeepsTheInstalledPackage) {
    library_test::SaveDocument(DocumentPath(), LR"(<hanva><Date/><PackageList><Package><PackageName>Old</PackageName>
        <PackageCode>OLD</PackageCode><FontList><FontFile><ACTIVE>0</ACTIVE><FILENAME>old.ttf</FILENAME>
        <FONTNAME>Old</FONTNAME></FontFile></FontList></Package></PackageList></hanva>)");
    package.SetPackageFile(ProgramFolder());
    ASSERT_TRUE(package.InitPackage());
    RegisterPackageDocument();
    // The font is read from the library's own tree, so SetActive gets an entry that matches what
    // is in memory. The first package is "Old", the only one at this time.
    _FontInfo old = ReadPackageFonts(*XmlFindChild(&package.m_packageRoot, L"PackageList")->children[0]).front();
    package.SetActive(old, L"1");  // switched on, waiting for the deferred save

    WriteFixture(PackageFixture{});
    ModalScript script;
    script.On(kInstallTitle, [](HWND d) { Press(d, kInstallButton); });
    // With this option the new fonts arrive with ACTIVE 0, as the next test shows. The "1" found
    // at the end can therefore only come from the SetActive call above.
    AgreeAndChoose(script, IDC_OPTION_USER);
    script.Start();
    EXPECT_EQ(InstallNow(root.File(L"pkg")), 0);
    ASSERT_TRUE(script.Finished()) << script.Failure();
    ASSERT_TRUE(package.SaveLibrary().Saved());

    auto document = Document();
    const XmlNode* list = XmlFindChild(document.get(), L"PackageList");
    // Asserted before children[1] is used. The new package is expected behind the old one, so the
    // first font in the document is still old.ttf.
    ASSERT_EQ(list->children.size(), 2u);
    EXPECT_EQ(XmlGetChildValue(list->children[1].get(), L"PackageCode"), L"T100");
    EXPECT_EQ(XmlGetChildValue(library_test::FontFiles(*document).front(), L"ACTIVE"), L"1");
}

// InstallNow gets the outer folder although the package lies one level below it. Leaving the
// choice to the user changes only the ACTIVE values: the files are unpacked and the library is
// reloaded as with the other option.
TEST_F(InstallWindowTest, APackageInAPackageSubFolderIsFoundAndUserChoiceLeavesItsFontsOff) {
    PackageFixture fixture;
    fixture.packageSubFolder = L"PACKAGE";
    fixture.lowerCaseFontElements = true;
    WriteFixture(fixture);
    ModalScript script;
    script.On(kInstallTitle, [](HWND d) { Press(d, kInstallButton); });
    AgreeAndChoose(script, IDC_OPTION_USER);
    script.Start();
    EXPECT_EQ(InstallNow(root.File(L"pkg")), 0);
    ASSERT_TRUE(script.Finished()) << script.Failure();

    auto document = Document();
    // No user id is set in this test, so the element is empty, in contrast to "demo" above.
    EXPECT_EQ(library_test::ValueAt(*document, {L"PackageList", L"Package", L"UserId"}), L"");
    const auto fonts = library_test::FontFiles(*document);
    ASSERT_EQ(fonts.size(), 2u);
    for (const XmlNode* font : fonts) EXPECT_EQ(XmlGetChildValue(font, L"ACTIVE"), L"0");
    EXPECT_TRUE(FileExists(JoinPath(Folders().packageFallbackStore, L"beta.otf")));
    EXPECT_EQ(reloads, 1);
}

// Covers the order of preference. The first case has both pictures and must show the named one;
// the second names none and falls back to the 366 picture; the third has neither a usable name nor
// a 366 picture.
TEST_F(InstallWindowTest, ThePictureIsTheNamedOneTheFolders366PictureOrThePlaceholder) {
    const struct {
        const wchar_t* imageFile2;
        bool with366;
        COLORREF expected;
    } cases[] = {
        {L"install.bmp", true, RGB(0xC8, 0x32, 0x32)},   // named, and present
        {L"", true, RGB(0x30, 0xA0, 0x50)},             // the folder's "366" picture
        {L"..\\pkg0\\install.bmp", false, RGB(0xE8, 0xEF, 0xFC)},  // refused name: the placeholder
    };
    int index = 0;
    for (const auto& c : cases) {
        PackageFixture fixture;
        fixture.imageFile2 = c.imageFile2;
        // The folders become pkg0, pkg1 and pkg2, so the third case's "..\pkg0\install.bmp" leads
        // to the first case's picture, which exists. If the name were followed, red would show
        // instead of the placeholder.
        const std::wstring folder = L"pkg" + std::to_wstring(index++);
        WriteFixture(fixture, folder);
        if (c.with366) {
            library_test::WriteFileAt(JoinPath(root.File(folder), L"cover_366.bmp"), BitmapFile(376, 108, 0x30, 0xA0, 0x50));
        }
        // A step that never runs leaves CLR_INVALID, whose channels read as 255. That is 23 away
        // from the placeholder's red of 0xE8 (232), so it matches none of the expected colours.
        COLORREF shown = CLR_INVALID;
        ModalScript script;
        script.On(kInstallTitle, [&](HWND d) {
            shown = PixelOf(d, 40, 70);
            Press(d, kCloseBox);
        });
        script.Start();
        EXPECT_EQ(InstallNow(root.File(folder)), 0);
        EXPECT_TRUE(script.Finished()) << script.Failure();
        EXPECT_TRUE(Near(shown, c.expected)) << c.imageFile2 << L" " << std::hex << shown;
    }
    // Closing the dialog by its box installs nothing, in any of the three runs.
    EXPECT_FALSE(FileExists(DocumentPath()));
}

// Every name the package controls points elsewhere: the code, both pictures, the listed fonts and
// the archive entries. The test compares the files under root before and after, so a file written
// to an unexpected place there shows up without being named.
TEST_F(InstallWindowTest, AHostilePackageWritesNothingOutsideItsFolders) {
    PackageFixture fixture;
    fixture.code = L"..\\..\\T300";
    fixture.imageFile = L"..\\..\\program\\evil.bmp";
    fixture.imageFile2 = L"C:\\windows\\win.ini";
    fixture.fonts = {{L"good.ttf", L"Good"}, {L"..\\escape.ttf", L"Escape"}, {L"C:\\abs.ttf", L"Abs"},
                     {L"version.dll", L"Version"}};
    // The archive holds an entry for each listed font, so the missing files in the result come
    // from refused names and not from absent data. "version.dll" has a plain name but is not a
    // font file.
    fixture.archive = {
        {{"good.ttf", "good"}, {"../../escape.ttf", "escape"}, {"/abs.ttf", "abs"}, {"version.dll", "MZ library"}}};
    WriteFixture(fixture);
    library_test::WriteFileAt(root.File(L"evil.bmp"), BitmapFile(4, 4, 1, 2, 3));
    // Taken after the fixture and evil.bmp are written, so that only what the installation creates
    // counts as added.
    const std::set<std::wstring> before = AllFiles();

    ModalScript script;
    script.On(kInstallTitle, [](HWND d) { Press(d, kInstallButton); });
    // Skipped fonts do not stop the installation: a message tells the user that some files were
    // left out, and the good font, the document entry and the reload still follow.
    AgreeAndChoose(script, IDC_OPTION_ALL).On(L"정보", [](HWND box) { Click(box, IDOK); }, L"폰트 파일 일부");
    script.Start();
    EXPECT_EQ(InstallNow(root.File(L"pkg")), 0);
    ASSERT_TRUE(script.Finished()) << script.Failure();

    std::set<std::wstring> added;
    for (const std::wstring& file : AllFiles()) {
        if (!before.count(file)) added.insert(file);
    }
    EXPECT_EQ(added, (std::set<std::wstring>{L"program\\Package.dat", L"common\\GH\\fonts\\good.ttf"}));
    EXPECT_EQ(reloads, 1);
}

// The parts build on each other: the first installation leaves T100 in the document and reloads at
// 1, and the later refusals must change neither. Moving a part means adjusting these expectations.
TEST_F(InstallWindowTest, FailuresOfTheInstallationAreReported) {
    // No package file: nothing is shown.
    root.MakeFolder(L"empty");
    // A folder and a full file path are both tried. No script is running here, so a dialog that
    // opened by mistake would block the call.
    EXPECT_EQ(InstallNow(root.File(L"empty")), -1);
    EXPECT_EQ(InstallNow(root.File(L"empty\\Package.pck")), -1);

    // No "Fonts.zip": the message names it and the dialog stays; the package is in the document.
    PackageFixture noArchive;
    noArchive.writeArchive = false;
    WriteFixture(noArchive, L"noarchive");
    const std::wstring archive = root.File(L"noarchive") + L"\\Fonts.zip";
    ModalScript missing;
    missing.On(kInstallTitle, [](HWND d) { Press(d, kInstallButton); });
    // The picked option and licence come before the archive is looked for, so the message is the
    // fourth window. The last step has to close the installation dialog, or InstallNow would not
    // return.
    AgreeAndChoose(missing, IDC_OPTION_ALL)
        .On(L"정보", [](HWND box) { Click(box, IDOK); }, archive + L" 파일이 없어 설치를 진행할 수 없습니다.")
        .On(kInstallTitle, [](HWND d) { Press(d, kCloseBox); });
    missing.Start();
    EXPECT_EQ(InstallNow(root.File(L"noarchive")), 0);
    ASSERT_TRUE(missing.Finished()) << missing.Failure();
    EXPECT_EQ(library_test::ValueAt(*Document(), {L"PackageList", L"Package", L"PackageCode"}), L"T100");
    EXPECT_FALSE(std::filesystem::exists(Folders().packageFallbackStore));
    EXPECT_EQ(reloads, 1);  // the document changed: the library must not keep its old copy

    // A package file the package routine cannot read: the document stays as it was.
    std::string documentBefore;
    // At this point the document already holds T100 from the part above, so the comparison covers
    // a document with content.
    ReadWholeFile(DocumentPath(), documentBefore);
    root.MakeFolder(L"broken");
    // This is plain XML; the tab package further down goes through WideToCp949 and Encode before
    // it is written.
    root.WriteText(L"broken/Package.pck", "<Package><PackageCode>X</PackageCode></Package>");
    ModalScript refused;
    refused.On(kInstallTitle, [](HWND d) { Press(d, kInstallButton); });
    // No step closes the installation dialog after this message: unlike with the missing archive,
    // it ends by itself, and InstallNow returns.
    AgreeAndChoose(refused, IDC_OPTION_ALL).On(L"정보", [](HWND box) { Click(box, IDOK); }, L"패키지 설치를 실패하였습니다.");
    refused.Start();
    EXPECT_EQ(InstallNow(root.File(L"broken\\Package.pck")), 0);
    ASSERT_TRUE(refused.Finished()) << refused.Failure();
    EXPECT_EQ(reloads, 1);
    std::string documentAfter;
    ReadWholeFile(DocumentPath(), documentAfter);
    EXPECT_EQ(documentAfter, documentBefore);

    // A package whose code the document cannot keep (one vertical tab, which the writer drops as
    // white space): refused with its own message, and the document stays as it was.
    const std::string text = WideToCp949(L"<Package><PackageName>탭</PackageName><PackageCode>\v</PackageCode></Package>");
    std::string symbols;
    ASSERT_TRUE(Encode(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), symbols));
    root.MakeFolder(L"tab");
    // The zero is appended as a char. A "\0" string literal would count as empty and add nothing.
    root.WriteText(L"tab/Package.pck", symbols + '\0');
    ModalScript notKept;
    notKept.On(kInstallTitle, [](HWND d) { Press(d, kInstallButton); });
    AgreeAndChoose(notKept, IDC_OPTION_ALL)
        .On(L"정보", [](HWND box) { Click(box, IDOK); }, L"패키지 정보에 저장할 수 없는 문자가 있어 패키지를 설치할 수 없습니다.");
    notKept.Start();
    EXPECT_EQ(InstallNow(root.File(L"tab\\Package.pck")), 0);
    ASSERT_TRUE(notKept.Finished()) << notKept.Failure();
    // Still the one reload of the first part; a refused package must not cause another.
    EXPECT_EQ(reloads, 1);
    ReadWholeFile(DocumentPath(), documentAfter);
    EXPECT_EQ(documentAfter, documentBefore);
}

TEST_F(InstallWindowTest, APathFromAnotherProgramOpensTheInstallationOnlyForAPackage) {
    PackageFixture fixture;
    const std::wstring packageFile = WriteFixture(fixture, L"패키지 폴더");

    // The size is passed apart from the bytes, so a caller can leave out the terminator while the
    // buffer still has it.
    auto send = [&](const std::string& bytes, DWORD size) {
        COPYDATASTRUCT data{0, size, const_cast<char*>(bytes.data())};
        return ::SendMessageW(host.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    };
    auto cp949 = [](const std::wstring& path) { return WideToCp949(path) + std::string(1, '\0'); };
    // A file that is no package file, a folder without one, a package file that is not there.
    for (const std::wstring& refused :
         {root.File(L"패키지 폴더\\license.txt"), root.Path(), root.File(L"none\\Package.pck")}) {
        const std::string bytes = cp949(refused);
        // The reply is FALSE for an accepted path too, as the send further down shows, so it tells
        // nothing about the outcome. Whether the path was taken is read from the action queue.
        EXPECT_EQ(send(bytes, static_cast<DWORD>(bytes.size())), FALSE);
        EXPECT_TRUE(ActionsIdle()) << testing::PrintToString(refused);
    }

    // The sender does not wait for the dialog: the installation comes from the queue, also when
    // the text misses its terminator. The folder holding the package file names it too, written
    // with "/" here; the dialog finds the package's licence in that folder.
    ModalScript bySender;
    std::wstring licence;
    bySender.On(kInstallTitle, [](HWND d) { Press(d, kInstallButton); })
        .On(kLicenceTitle, [&](HWND d) {
            licence = ItemText(d, IDC_LICENSE_TEXT);
            Click(d, IDOK);
        })
        .On(kOptionsTitle, [](HWND d) {
            ::PostMessageW(::GetDlgItem(d, IDC_OPTION_ALL), BM_CLICK, 0, 0);
            Click(d, IDOK);
        });
    std::wstring folder = root.File(L"패키지 폴더");
    std::replace(folder.begin(), folder.end(), L'\\', L'/');
    const std::string path = cp949(folder);
    // While the font loading pass works on the library, the installation waits in the queue.
    glyphard::library::LibraryActionQueue::Completion pass = HoldLibrary();
    // One byte less than the string holds, which cuts off the terminator that cp949 added.
    EXPECT_EQ(send(path, static_cast<DWORD>(path.size() - 1)), FALSE);
    // Gives the queued installation a chance to start; the checks below then show that it is still
    // waiting and that no dialog has opened.
    winkit::PumpWaitingMessages();
    EXPECT_EQ(Actions().Waiting(), 1u);
    EXPECT_EQ(FindThreadWindow(kInstallTitle), nullptr);
    pass.Release();
    // Started only after the library is released, because the deadline of the first step runs from
    // Start.
    bySender.Start();
    EXPECT_TRUE(RunUntilDone(bySender)) << bySender.Failure();
    EXPECT_EQ(library_test::ValueAt(*Document(), {L"PackageList", L"Package", L"PackageName"}), L"테스트 패키지");
    EXPECT_EQ(licence, L"제1조 이 폰트는 테스트용입니다.\r\n제2조 배포하지 마세요.\r\n");
    static_cast<void>(packageFile);
}

TEST_F(InstallWindowTest, ADriveThatArrivesWithAPackageIsOfferedForInstallation) {
    // Sends one device message and tells whether it led to an action, waiting or already running.
    // The message is sent, not posted, so the queue can be checked as soon as the call returns.
    auto arrive = [&](WPARAM event, DWORD type, DWORD unitMask) {
        DEV_BROADCAST_VOLUME volume{};
        volume.dbcv_size = sizeof volume;
        volume.dbcv_devicetype = type;
        // Bit n of the mask stands for the drive letter n places after A: bit 2 is C:, bit 3 is D:
        // and bit 25 is Z:.
        volume.dbcv_unitmask = unitMask;
        ::SendMessageW(host.Handle(), WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume));
        return Actions().Waiting() != 0 || Actions().Busy();
    };
    // Z: holds no package; a port and a removal are not arrivals of a volume.
    EXPECT_FALSE(arrive(DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, 1UL << 25));
    const std::wstring drivePackage = L"C:\\package.pck";
    // The package is in place before the port and removal messages are sent, so these are ignored
    // for their type and event and not for want of a package on C:.
    ASSERT_TRUE(::CopyFileW(WriteFixture(PackageFixture{}).c_str(), drivePackage.c_str(), FALSE));
    EXPECT_FALSE(arrive(DBT_DEVICEARRIVAL, DBT_DEVTYP_PORT, 1UL << 2));
    EXPECT_FALSE(arrive(DBT_DEVICEREMOVECOMPLETE, DBT_DEVTYP_VOLUME, 1UL << 2));

    // C: (with D: in the same mask) has one: the user is asked, and "No" installs nothing.
    const std::wstring question = L"패키지 정보가 발견되었습니다. 설치하시겠습니까?";
    ModalScript declined;
    declined.On(L"Glyphard", [](HWND box) { Click(box, IDNO); }, question);
    EXPECT_TRUE(arrive(DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, (1UL << 2) | (1UL << 3)));
    declined.Start();
    // The declined question has to be finished before the next arrival, or its action would still
    // be in the queue and make arrive return true by itself.
    EXPECT_TRUE(RunUntilDone(declined)) << declined.Failure();

    ModalScript accepted;
    accepted.On(L"Glyphard", [](HWND box) { Click(box, IDYES); }, question)
        .On(kInstallTitle, [](HWND d) { Press(d, kCloseBox); });
    EXPECT_TRUE(arrive(DBT_DEVICEARRIVAL, DBT_DEVTYP_VOLUME, 1UL << 2));
    accepted.Start();
    EXPECT_TRUE(RunUntilDone(accepted)) << accepted.Failure();
    ::DeleteFileW(drivePackage.c_str());
    // Neither "No" nor "Yes" followed by the close box leaves a document behind.
    EXPECT_FALSE(FileExists(DocumentPath()));
}

}  // namespace

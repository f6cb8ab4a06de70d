// Removing installed packages from the package page: shared files stay, the package leaves the
// document, the list and the folders, the codes match exactly, and the user is asked first.
#include <gtest/gtest.h>

#include "tests/library/LibraryTestSupport.h"
#include "tests/packages/PackageTestHost.h"
#include "Glyphard/activation/AdobeFonts.h"
#include "Glyphard/activation/FontRegistry.h"
#include "Glyphard/activation/SharedFolderCopies.h"
#include "common/io/FileSystem.h"
#include "Glyphard/packages/MakerTypefaces.h"
#include "winkit/Handles.h"

using glyphard::library::_FontInfo;

using glyphard::activation::SharedFolderCopies;
using glyphard::activation::kAdobeFontFolder;
using glyphard::activation::kAdobePackageName;
using glyphard::activation::kFontsKey;

using common::FileExists;
using common::JoinPath;
using common::ReadWholeFile;
using common::XmlFindChild;
using common::XmlGetChildValue;

using namespace package_test;

namespace {

// Five packages under four codes. A1 and B1 list the same two files; C1 occurs twice with
// different names and fonts; 3558 has no font list at all. Only shared1.ttf and c1.ttf are active,
// so the start-up pass registers just those two.
const wchar_t kDocument[] = LR"(<hanva><Date/><PackageList>
<Package><PackageName>공유 A</PackageName><PackageCode>A1</PackageCode><FontList>
  <FontFile><ACTIVE>1</ACTIVE><FILENAME>shared1.ttf</FILENAME><FONTNAME>Shared One</FONTNAME></FontFile>
  <FontFile><ACTIVE>0</ACTIVE><FILENAME>shared2.otf</FILENAME><FONTNAME>Shared Two</FONTNAME></FontFile></FontList></Package>
<Package><PackageName>공유 B</PackageName><PackageCode>B1</PackageCode><FontList>
  <FontFile><ACTIVE>1</ACTIVE><FILENAME>shared1.ttf</FILENAME><FONTNAME>Shared One</FONTNAME></FontFile>
  <FontFile><ACTIVE>0</ACTIVE><FILENAME>shared2.otf</FILENAME><FONTNAME>Shared Two</FONTNAME></FontFile></FontList></Package>
<Package><PackageName>혼자 C</PackageName><PackageCode>C1</PackageCode><FontList>
  <FontFile><ACTIVE>1</ACTIVE><FILENAME>c1.ttf</FILENAME><FONTNAME>C One</FONTNAME></FontFile>
  <FontFile><ACTIVE>0</ACTIVE><FILENAME>c2.otf</FILENAME><FONTNAME>C Two</FONTNAME></FontFile>
  <FontFile><ACTIVE>0</ACTIVE><FILENAME>..\escape.ttf</FILENAME><FONTNAME>Gh Test Other Face</FONTNAME></FontFile></FontList></Package>
<Package><PackageName>한바 서체</PackageName><PackageCode>3558</PackageCode></Package>
<Package><PackageName>혼자 C 사본</PackageName><PackageCode>C1</PackageCode><FontList>
  <FontFile><ACTIVE>0</ACTIVE><FILENAME>d1.ttf</FILENAME><FONTNAME>D One</FONTNAME></FontFile></FontList></Package>
</PackageList></hanva>)";

// The registry values the set-up writes; they live outside the scratch folder and have to be
// deleted by name.
const wchar_t* const kTestValues[] = {L"C One", L"C Two", L"Gh Test Other Face"};

// Writes a string value under the fonts key, creating the key if needed. The size counts bytes
// including the terminator: "c2.otf" has 6 characters and is stored as 14 bytes. A failed
// assertion ends this helper, not the test that called it.
void SetFontsValue(const std::wstring& name, const std::wstring& data) {
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

// Asks for no data, just whether the value exists as a string; a value of another type counts as
// absent.
bool HasFontsValue(const std::wstring& name) {
    return ::RegGetValueW(HKEY_LOCAL_MACHINE, kFontsKey, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

// Installs the document's packages as files, library entries, registrations and list rows, then
// lets a test remove them through the window. A removal is a queued library action that opens
// modal boxes, so a test starts its script before it triggers the removal, and pumps messages
// until the script and the queue are done before it checks anything.
class RemovalWindowTest : public PackageTestHost {
protected:
    void SetUp() override {
        PackageTestHost::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // checked here before its window and folders are used.
        if (HasFatalFailure()) return;
        library_test::SaveDocument(DocumentPath(), kDocument);
        // Each file gets a copy in both stores. The copies in packageBase are not written here:
        // they come from the registration of the active fonts below, which is why this must
        // precede it.
        for (const wchar_t* file : {L"shared1.ttf", L"shared2.otf", L"c1.ttf", L"c2.otf", L"d1.ttf"}) {
            library_test::WriteFileAt(JoinPath(Folders().packageStore, file), "stored");
            library_test::WriteFileAt(JoinPath(Folders().packageFallbackStore, file), "unpacked");
        }
        // The file that "..\escape.ttf" would reach from a folder directly below "common"; it must
        // outlive the removal of the package that lists that name.
        library_test::WriteFileAt(root.File(L"common\\escape.ttf"), "not ours");
        package.SetPackageFile(ProgramFolder());
        // Reads the document saved above. The registration and the list below both work from what
        // this loads.
        ASSERT_TRUE(package.InitPackage());
        RegisterPackageDocument();
        RebuildPackageList();
        table.adds.clear();
        // Three kinds of value under names the third package claims: the full path of our copy, a
        // bare file name, and a path in another folder. Only the first may go with the package.
        SetFontsValue(L"C One", JoinPath(Folders().packageBase, L"c1.ttf"));
        SetFontsValue(L"C Two", L"c2.otf");
        SetFontsValue(L"Gh Test Other Face", L"C:\\windows\\Fonts\\other.ttf");
    }
    void TearDown() override {
        for (const wchar_t* name : kTestValues) ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, name);
        PackageTestHost::TearDown();
    }

    // Finds the row by its shown name, or gives -1. Rows move when a removal rebuilds the list, so
    // look a row up again rather than keep its number.
    int RowOf(const std::wstring& name) {
        const auto names = ListNames();
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }
    // Needs an existing row: a list view takes -1 as all items. It selects the row without
    // clearing any other selection.
    void Select(int row) { ListView_SetItemState(part->List().Window(), row, LVIS_SELECTED, LVIS_SELECTED); }
    // Sent, not posted, so the button handler has returned when this does. The removal itself may
    // still be waiting in the queue, so callers go on to RunUntilDone.
    void PressRemove() {
        ::SendMessageW(host.Handle(), WM_COMMAND, MAKEWPARAM(IDC_REMOVE_PACKAGE, BN_CLICKED), 0);
    }
    // The question for the package, answered, then (after "Yes") the completion message.
    static ModalScript& Confirm(ModalScript& script, const std::wstring& name, bool yes = true) {
        // The answer is captured by value because the box opens after this function has returned.
        // With "No" just the question is expected, and no completion message is scripted.
        script.On(L"확인", [yes](HWND box) { Click(box, yes ? IDYES : IDNO); },
                  L"'" + name + L"' 패키지를 현재 PC에서 제거하시겠습니까?");
        if (yes) script.On(L"Glyphard", [](HWND box) { Click(box, IDOK); }, L"제거완료되었습니다.");
        return script;
    }
    // Reads the codes from the file on disk, not from the library in memory, so it shows what was
    // really saved. Order and duplicates are kept: the untouched document gives A1, B1, C1, 3558,
    // C1.
    std::vector<std::wstring> SavedCodes() {
        std::vector<std::wstring> codes;
        auto document = library_test::LoadDocument(DocumentPath());
        for (const auto& element : XmlFindChild(document.get(), L"PackageList")->children)
            codes.push_back(XmlGetChildValue(element.get(), L"PackageCode"));
        return codes;
    }
    // Checks the two stores only. An inactive font such as shared2.otf has no registered copy in
    // packageBase, so tests check that folder separately for the active ones.
    bool AllCopiesExist(const wchar_t* file) {
        return FileExists(JoinPath(Folders().packageStore, file)) &&
               FileExists(JoinPath(Folders().packageFallbackStore, file));
    }
    // Covers packageBase as well, since a removed font must leave neither its stored copies nor
    // its registered one.
    bool NoCopyExists(const wchar_t* file) {
        return !FileExists(JoinPath(Folders().packageBase, file)) && !FileExists(JoinPath(Folders().packageStore, file)) &&
               !FileExists(JoinPath(Folders().packageFallbackStore, file));
    }
};

// A1 and B1 list the same two files. Removing the first takes only its document entry and its row;
// removing the second, with no user left, takes the files too.
TEST_F(RemovalWindowTest, APackageSharingAllItsFilesKeepsThemUntilTheLastUserGoes) {
    ASSERT_TRUE(FileExists(JoinPath(Folders().packageBase, L"shared1.ttf")));
    Select(RowOf(L"공유 A"));
    ModalScript first;
    Confirm(first, L"공유 A").Start();
    PressRemove();
    ASSERT_TRUE(RunUntilDone(first)) << first.Failure();

    // The remaining package still has shared1.ttf active, so its registration must not be touched.
    EXPECT_TRUE(table.removes.empty());
    EXPECT_TRUE(AllCopiesExist(L"shared1.ttf"));
    EXPECT_TRUE(AllCopiesExist(L"shared2.otf"));
    EXPECT_TRUE(FileExists(JoinPath(Folders().packageBase, L"shared1.ttf")));
    // The map is keyed by file name, so one entry stands for both packages and must survive the
    // first removal.
    EXPECT_EQ(package.m_mRegisteredFont.count(L"shared1.ttf"), 1u);
    EXPECT_EQ(SavedCodes(), (std::vector<std::wstring>{L"B1", L"C1", L"3558", L"C1"}));
    EXPECT_EQ(RowOf(L"공유 A"), -1);
    EXPECT_NE(RowOf(L"공유 B"), -1);
    // A removal that succeeds clears the library view once; the refused one further down leaves
    // the count at 0.
    EXPECT_EQ(viewClears, 1);

    // Once the other package goes too, nothing holds the files any more.
    Select(RowOf(L"공유 B"));
    ModalScript second;
    Confirm(second, L"공유 B").Start();
    PressRemove();
    ASSERT_TRUE(RunUntilDone(second)) << second.Failure();
    EXPECT_TRUE(NoCopyExists(L"shared1.ttf"));
    EXPECT_TRUE(NoCopyExists(L"shared2.otf"));
    EXPECT_EQ(package.m_mRegisteredFont.count(L"shared1.ttf"), 0u);
}

// Follows one package through every place that knows it: the folders, the font table, the
// library's maps, the registry, the document and the list.
TEST_F(RemovalWindowTest, RemovingAPackageTakesItsFontsOutOfTheSystemFoldersAndDocument) {
    Select(RowOf(L"혼자 C"));
    ModalScript script;
    int progressMax = -1, progressPos = -1;
    Confirm(script, L"혼자 C");
    script.Start();
    PressRemove();
    ASSERT_TRUE(RunUntilDone(script)) << script.Failure();
    HWND progress = ::GetDlgItem(host.Handle(), IDC_REMOVE_PROGRESS);
    // FALSE asks for the upper limit of the range.
    progressMax = static_cast<int>(::SendMessageW(progress, PBM_GETRANGE, FALSE, 0));
    progressPos = static_cast<int>(::SendMessageW(progress, PBM_GETPOS, 0, 0));

    // The bar is created without WS_VISIBLE, so being visible proves that the removal showed it.
    EXPECT_TRUE(::IsWindowVisible(progress));
    // The package lists three fonts, but the range is 2: c1.ttf and c2.otf count, and the entry
    // that is not a file name does not.
    EXPECT_EQ(progressMax, 2);
    EXPECT_EQ(progressPos, 2);
    EXPECT_TRUE(NoCopyExists(L"c1.ttf"));
    EXPECT_TRUE(NoCopyExists(L"c2.otf"));
    EXPECT_TRUE(FileExists(root.File(L"common\\escape.ttf")));  // "..\escape.ttf" is not a file name
    EXPECT_TRUE(AllCopiesExist(L"d1.ttf"));                        // the second package of the code stays
    EXPECT_EQ(package.m_mRegisteredFont.count(L"c1.ttf"), 0u);
    // The font table must be given the full path of the registered copy, not the bare name from
    // the document.
    EXPECT_NE(std::find(table.removes.begin(), table.removes.end(), JoinPath(Folders().packageBase, L"c1.ttf")),
              table.removes.end());
    // The keys contain the package's name, which keeps the two packages of code C1 apart: the
    // entry of the first goes and that of its namesake in code stays.
    EXPECT_EQ(package.m_mPackageFont.count(L"LOCAL_PACKAGE.혼자 C.c1.ttf"), 0u);
    EXPECT_EQ(package.m_mPackageFont.count(L"LOCAL_PACKAGE.혼자 C 사본.d1.ttf"), 1u);
    // Only a value that holds our copy's full path goes: a bare file name is how the system's own
    // values read, and a package may claim any value's name and file.
    EXPECT_FALSE(HasFontsValue(L"C One"));
    EXPECT_TRUE(HasFontsValue(L"C Two"));
    EXPECT_TRUE(HasFontsValue(L"Gh Test Other Face"));
    EXPECT_GT(table.broadcasts, 0);
    // The C1 left here is the last package of the document. A removal that matched the code alone
    // would have taken both.
    EXPECT_EQ(SavedCodes(), (std::vector<std::wstring>{L"A1", L"B1", L"3558", L"C1"}));
    EXPECT_EQ(ListNames(), (std::vector<std::wstring>{L"공유 A", L"공유 B", L"한바 서체", L"혼자 C 사본"}));
}

// Package.dat held open without sharing by another program: the document without the package
// cannot replace it. Nothing is removed and the user is told; the package stays in its place in
// the library, and once the file can be written it is removed after all.
TEST_F(RemovalWindowTest, ADocumentThatCannotBeSavedRemovesNothingAndSaysSo) {
    // The whole document is kept as bytes, to show afterwards that the refused save changed
    // nothing at all.
    std::string before;
    ASSERT_TRUE(ReadWholeFile(DocumentPath(), before));
    ASSERT_TRUE(FileExists(JoinPath(Folders().packageBase, L"c1.ttf")));
    Select(RowOf(L"혼자 C"));
    ModalScript refused;
    // Confirm does not fit here: "Yes" must be followed by the failure message, not by the
    // completion message.
    refused.On(L"확인", [](HWND box) { Click(box, IDYES); }, L"'혼자 C' 패키지를 현재 PC에서 제거하시겠습니까?")
        .On(L"Glyphard", [](HWND box) { Click(box, IDOK); }, L"패키지 정보를 저장할 수 없어 패키지를 제거하지 못했습니다.");
    {
        // A share mode of 0 makes every other open of the file fail while this handle lives. The
        // block closes it before the file is read again below.
        winkit::FileHandle held(
            ::CreateFileW(DocumentPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        refused.Start();
        PressRemove();
        ASSERT_TRUE(RunUntilDone(refused)) << refused.Failure();
    }
    std::string after;
    ASSERT_TRUE(ReadWholeFile(DocumentPath(), after));
    EXPECT_TRUE(after == before) << "the document changed";
    EXPECT_TRUE(AllCopiesExist(L"c1.ttf"));
    EXPECT_TRUE(AllCopiesExist(L"c2.otf"));
    EXPECT_TRUE(FileExists(JoinPath(Folders().packageBase, L"c1.ttf")));
    EXPECT_TRUE(table.removes.empty());
    EXPECT_EQ(package.m_mRegisteredFont.count(L"c1.ttf"), 1u);
    EXPECT_EQ(package.m_mPackageFont.count(L"LOCAL_PACKAGE.혼자 C.c1.ttf"), 1u);
    EXPECT_TRUE(HasFontsValue(L"C One"));
    EXPECT_EQ(viewClears, 0);
    // The package is still third in the list, so it was not taken out and put back at the end.
    EXPECT_EQ(ListNames(), (std::vector<std::wstring>{L"공유 A", L"공유 B", L"혼자 C", L"한바 서체", L"혼자 C 사본"}));

    // The same steps again with the file free: the refusal must not leave behind anything that
    // blocks a later removal.
    Select(RowOf(L"혼자 C"));
    ModalScript removed;
    Confirm(removed, L"혼자 C").Start();
    PressRemove();
    ASSERT_TRUE(RunUntilDone(removed)) << removed.Failure();
    EXPECT_TRUE(NoCopyExists(L"c1.ttf"));
    EXPECT_EQ(SavedCodes(), (std::vector<std::wstring>{L"A1", L"B1", L"3558", L"C1"}));
}

// Tries each way a removal can stop early and checks at the end that the document, the files and
// the font table are as they were.
TEST_F(RemovalWindowTest, NothingIsRemovedWithoutSelectionCodeConsentOrAnExactCode) {
    // The two entry points word it differently: the button opens the first box, the direct message
    // opens the second and returns -1. Both boxes run inside the sent message, so the script has
    // finished without any pumping here.
    ModalScript noSelection;
    noSelection.On(L"Glyphard", [](HWND box) { Click(box, IDOK); }, L"패키지를 선택하세요.")
        .On(L"알림", [](HWND box) { Click(box, IDOK); }, L"패키지 삭제를 위해서 먼저 패키지 제품을 선택하세요");
    noSelection.Start();
    PressRemove();
    EXPECT_EQ(::SendMessageW(host.Handle(), glyphard::kRemovePackageMessage, 0, 0), -1);
    EXPECT_TRUE(noSelection.Finished()) << noSelection.Failure();

    Select(RowOf(L"혼자 C"));
    // While the font loading pass works on the library, the removal waits for it: nothing is
    // asked until the pass has ended, and then the question comes.
    glyphard::library::LibraryActionQueue::Completion pass = HoldLibrary();
    // 0 means the removal was accepted, not that it has run: the held action keeps it in the
    // queue, where one entry is counted as waiting even after the messages are pumped.
    EXPECT_EQ(::SendMessageW(host.Handle(), glyphard::kRemovePackageMessage, 0, 0), 0);
    winkit::PumpWaitingMessages();
    EXPECT_EQ(Actions().Waiting(), 1u);
    // The script has to run before the release, because the question may open as soon as the queue
    // moves on.
    ModalScript declined;
    Confirm(declined, L"혼자 C", false).Start();
    pass.Release();
    EXPECT_TRUE(RunUntilDone(declined)) << declined.Failure();

    // A single catalogue font has no code: it leaves at sign-out.
    _FontInfo single;
    // The package name and code stay empty, and the row is later found by the font's name.
    single.GroupName = L"낱개폰트";
    single.FONTNAME = L"낱개 글꼴";
    part->AddPackageRow(single, 1);
    ModalScript noCode;
    noCode.On(L"알림", [](HWND box) { Click(box, IDOK); }, L"선택하신 제품은 로그아웃을 하실 경우 컴퓨터에서 자동으로 제거됩니다.");
    noCode.Start();
    // Calls the remover with the row's code and name, past the question, so the one box expected
    // is the notice about signing out.
    EXPECT_FALSE(RemoveNow(RowOf(L"낱개 글꼴")));
    EXPECT_TRUE(noCode.Finished()) << noCode.Failure();

    // A catalogue package, or a code that differs in letter case, matches no installed package:
    // nothing to remove, and the user is told so instead of being told it was removed.
    _FontInfo lowerCase;
    lowerCase.PACKAGENAME = L"소문자 c";
    // Differs from the installed C1 by letter case alone.
    lowerCase.PACKAGECODE = L"c1";
    part->AddPackageRow(lowerCase, 2);
    ModalScript caseDiffers;
    caseDiffers.On(L"알림", [](HWND box) { Click(box, IDOK); }, L"선택하신 제품은 로그아웃을 하실 경우 컴퓨터에서 자동으로 제거됩니다.");
    caseDiffers.Start();
    EXPECT_FALSE(RemoveNow(RowOf(L"소문자 c")));
    EXPECT_TRUE(caseDiffers.Finished()) << caseDiffers.Failure();

    EXPECT_EQ(SavedCodes(), (std::vector<std::wstring>{L"A1", L"B1", L"C1", L"3558", L"C1"}));
    EXPECT_TRUE(AllCopiesExist(L"c1.ttf"));
    EXPECT_TRUE(table.removes.empty());
    // Nothing was removed, so the list was not rebuilt: it still shows the two rows added here.
    EXPECT_EQ(ListNames(), (std::vector<std::wstring>{L"공유 A", L"공유 B", L"혼자 C", L"한바 서체", L"혼자 C 사본",
                                                      L"낱개 글꼴", L"소문자 c"}));
}

// The code "3558" proves nothing about the system's fonts folder: of the maker's typefaces only
// those the library's record shows it copied there go, with the values that hold their paths.
TEST_F(RemovalWindowTest, ThePackage3558TakesOnlyTheMakersTypefacesTheLibraryCopied) {
    // A scratch folder takes the place of the system's fonts folder, and must be set before the
    // removal so that it works on these files.
    const std::wstring fonts = root.File(L"windows-fonts");
    root.MakeFolder(L"windows-fonts");
    part->Remover()->SetSystemFontsFolder(fonts);
    // Entries are added through this object and dropped by the removal, and the checks at the end
    // read the outcome through it again.
    SharedFolderCopies copies = engine.SharedCopies();
    for (std::size_t i = 0; i < kMakerTypefaces.size(); ++i) {
        const std::wstring file = JoinPath(fonts, kMakerTypefaces[i].fileName);
        library_test::WriteFileAt(file, "maker");
        // The first two typefaces are recorded as the library's copies and their values hold full
        // paths. The rest have the same file content, but no record, and values with bare names.
        const bool copied = i < 2;
        if (copied) {
            ASSERT_TRUE(copies.Add(file));
        }
        SetFontsValue(kMakerTypefaces[i].valueName, copied ? file : kMakerTypefaces[i].fileName);
    }
    Select(RowOf(L"한바 서체"));
    ModalScript script;
    Confirm(script, L"한바 서체").Start();
    EXPECT_EQ(::SendMessageW(host.Handle(), glyphard::kRemovePackageMessage, 0, 0), 0);
    ASSERT_TRUE(RunUntilDone(script)) << script.Failure();
    for (std::size_t i = 0; i < kMakerTypefaces.size(); ++i) {
        const MakerTypeface& face = kMakerTypefaces[i];
        const bool copied = i < 2;
        // Typefaces 0 and 1 lose both file and value; from 2 on both stay.
        EXPECT_EQ(FileExists(JoinPath(fonts, face.fileName)), !copied) << face.fileName;
        EXPECT_EQ(HasFontsValue(face.valueName), !copied) << face.valueName;
        // False for all of them: the record of the first two was dropped with the files, and the
        // others never had one.
        EXPECT_FALSE(copies.Holds(JoinPath(fonts, face.fileName))) << face.fileName;
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, face.valueName);
    }
    // The package has no font list, yet it leaves the document like any other.
    EXPECT_EQ(SavedCodes(), (std::vector<std::wstring>{L"A1", L"B1", L"C1", L"C1"}));
}

// The package of the Adobe programs' font folder: a package document may name any file there,
// and only the copies the library put there leave with it.
class AdobeFolderRemovalTest : public PackageTestHost {
protected:
    // Distinctive names, because these files go into a fixed folder outside the scratch root and
    // are deleted there by name.
    static constexpr wchar_t kOwn[] = L"gh-test-adobe-own.otf";
    static constexpr wchar_t kTheirs[] = L"gh-test-adobe-theirs.otf";

    void SetUp() override {
        PackageTestHost::SetUp();
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(std::filesystem::path(kAdobeFontFolder));
        const std::wstring document = std::wstring(LR"(<hanva><PackageList><Package><PackageName>)") +
                                      kAdobePackageName + LR"(</PackageName><PackageCode>AD1</PackageCode><FontList>
  <FontFile><ACTIVE>1</ACTIVE><FILENAME>gh-test-adobe-own.otf</FILENAME><FONTNAME>Gh Adobe Own</FONTNAME></FontFile>
  <FontFile><ACTIVE>1</ACTIVE><FILENAME>gh-test-adobe-theirs.otf</FILENAME><FONTNAME>Gh Adobe Theirs</FONTNAME></FontFile>
</FontList></Package></PackageList></hanva>)";
        library_test::SaveDocument(DocumentPath(), document);
        library_test::WriteFileAt(JoinPath(Folders().packageStore, kOwn), "ours");
        library_test::WriteFileAt(JoinPath(Folders().packageStore, kTheirs), "ours too");
        // Must be in place before the registration below, which then finds the name already taken.
        // The other file is absent until the registration copies it there.
        library_test::WriteFileAt(Adobe(kTheirs), "Adobe's own");
        package.SetPackageFile(ProgramFolder());
        ASSERT_TRUE(package.InitPackage());
        RegisterPackageDocument();
        RebuildPackageList();
        // Both values hold a full path in the Adobe folder, so the path alone cannot tell the
        // library's copy from the other; that takes the record of shared copies.
        SetFontsValue(L"Gh Adobe Own", Adobe(kOwn));
        SetFontsValue(L"Gh Adobe Theirs", Adobe(kTheirs));
    }
    void TearDown() override {
        for (const wchar_t* name : {L"Gh Adobe Own", L"Gh Adobe Theirs"}) ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, name);
        // DeleteFileW refuses a read-only file, so the attributes are reset first. A file that the
        // test already removed just makes both calls fail.
        for (const wchar_t* file : {kOwn, kTheirs}) {
            ::SetFileAttributesW(Adobe(file).c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(Adobe(file).c_str());
        }
        PackageTestHost::TearDown();
    }
    static std::wstring Adobe(const wchar_t* file) { return JoinPath(kAdobeFontFolder, file); }
};

TEST_F(AdobeFolderRemovalTest, OnlyTheCopiesTheLibraryPutThereGo) {
    // Exactly one row, which is why row 0 can be selected below without a search.
    ASSERT_EQ(ListNames(), std::vector<std::wstring>{kAdobePackageName});
    ASSERT_TRUE(FileExists(Adobe(kOwn)));
    // The repair of a font deletes its registered copy by the same rule.
    EXPECT_FALSE(engine.RemoveFontAndDelete(Adobe(kTheirs)));
    EXPECT_TRUE(FileExists(Adobe(kTheirs)));
    ListView_SetItemState(part->List().Window(), 0, LVIS_SELECTED, LVIS_SELECTED);
    ModalScript script;
    // The expected text starts after the package's name, unlike the full question in Confirm.
    script.On(L"확인", [](HWND box) { Click(box, IDYES); }, L"패키지를 현재 PC에서 제거하시겠습니까?")
        .On(L"Glyphard", [](HWND box) { Click(box, IDOK); }, L"제거완료되었습니다.");
    script.Start();
    EXPECT_EQ(::SendMessageW(host.Handle(), glyphard::kRemovePackageMessage, 0, 0), 0);
    ASSERT_TRUE(RunUntilDone(script)) << script.Failure();

    EXPECT_FALSE(FileExists(Adobe(kOwn)));
    EXPECT_FALSE(HasFontsValue(L"Gh Adobe Own"));
    std::string theirs;
    EXPECT_TRUE(common::ReadWholeFile(Adobe(kTheirs), theirs));
    // Compares the content too: the registration must not have overwritten the file with the
    // stored "ours too", nor the removal deleted it.
    EXPECT_EQ(theirs, "Adobe's own");
    EXPECT_TRUE(HasFontsValue(L"Gh Adobe Theirs"));
    // The record goes with the file, so a file that later appears under this name does not count
    // as the library's.
    EXPECT_FALSE(engine.SharedCopies().Holds(Adobe(kOwn)));
    EXPECT_TRUE(ListNames().empty());
}

}  // namespace

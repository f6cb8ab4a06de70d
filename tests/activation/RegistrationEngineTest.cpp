// The registration engine under Wine: registered copies, the font table calls (recorded), the
// Fonts key, the deletion rules, the retired copies, the companion fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tests/activation/ActivationTestSupport.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/support/SystemFontsValue.h"
#include "Glyphard/activation/CompanionFonts.h"
#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/activation/FontRegistry.h"
#include "Glyphard/activation/RegisteredCopyNames.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CatalogueRefresh.h"
#include "Glyphard/online/ServiceFontFetcher.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::library::CPackage;
using glyphard::library::LibraryFolders;
using glyphard::library::MakeFontKey;
using glyphard::library::_FontInfo;
using glyphard::library::kLocalPackageGroup;

using glyphard::activation::CompanionCopyName;
using glyphard::activation::CompanionFontList;
using glyphard::activation::FontRegistrationEngine;
using glyphard::activation::FontRegistryValueName;
using glyphard::activation::RegisterCompanionFonts;
using glyphard::activation::ReleaseCompanionFonts;
using glyphard::activation::kAdobePackageName;
using glyphard::activation::kFontsKey;

using glyphard::online::ServiceFontFetcher;

using common::EncodeName;
using common::FileExists;
using common::JoinPath;
using common::ReadWholeFile;
using common::WideToCp949;
using common::WriteFileAtomic;
using common::XmlNode;

namespace {

// A missing value, one that is not REG_SZ and one too long for the buffer all come back as an
// empty string, so the tests read L"" as "no value".
std::wstring ReadFontsValue(HKEY root, const std::wstring& name) {
    wchar_t data[1024];
    DWORD size = sizeof data;
    if (RegGetValueW(root, kFontsKey, name.c_str(), RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) return {};
    return data;
}

// Within this namespace the unqualified name finds this helper, not the Win32 function, so a path
// and the whole contents are enough.
void WriteFile(const std::wstring& path, const std::string& bytes) { WriteFileAtomic(path, bytes); }

// A catalogue of one font, v.ttf of the given version.
std::wstring VersionCatalogue(const wchar_t* version) {
    return std::wstring(L"<r><GROUPLIST><GROUP><GroupName>Group</GroupName><PACKAGE><PACKAGENAME>Pack</PACKAGENAME>"
                        L"<FONTLIST><FONTFILE><ACTIVE>1</ACTIVE><FILENAME>v.ttf</FILENAME><VERSION>") +
           version + L"</VERSION></FONTFILE></FONTLIST></PACKAGE></GROUP></GROUPLIST></r>";
}

std::string FileBytes(const std::wstring& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

std::size_t Count(const std::vector<std::wstring>& calls, const std::wstring& path) {
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), path));
}

// Hidden, and nothing that would stop the copy being replaced or deleted (Wine adds "archive").
bool IsHiddenCopy(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0 &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

class RegistrationEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScratchFolderSystem system(root.Path());
        package.InitFolders(system);
    }
    // The Fonts key belongs to the whole machine and outlives the scratch folder, so values the
    // tests may leave are deleted by name. Deleting one that is not there only returns an error,
    // which is ignored. A test that writes another value name has to clear it itself or add it
    // here.
    void TearDown() override {
        for (const wchar_t* name : {L"Alpha (TrueType)", L"Beta (OpenType)", L"Gamma", L"Piece (TrueType)"})
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, name);
    }

    _FontInfo PackageFont(const std::wstring& packageName, const std::wstring& fileName, const std::wstring& face) {
        _FontInfo font;
        font.IsLocalPackage = true;
        font.GroupName = kLocalPackageGroup;
        font.PACKAGENAME = packageName;
        font.FILENAME = fileName;
        font.FONTNAME = face;
        return font;
    }
    // IsLocalPackage keeps its default, which together with the group name sets this apart from a
    // package font. "Group" and "Pack" also stand in the catalogue XML of the version test, so
    // change them in both places.
    _FontInfo CatalogueFont(const std::wstring& fileName, const std::wstring& face) {
        _FontInfo font;
        font.GroupName = L"Group";
        font.PACKAGENAME = L"Pack";
        font.FILENAME = fileName;
        font.FONTNAME = face;
        return font;
    }
    const LibraryFolders& Folders() { return package.Folders(); }

    ScratchFolder root;
    CPackage package;
    RecordingFontTable table;
    ControlledFetcher fetcher;
    // Members are built in the order they are declared, so the engine has to stay below the
    // package, table and fetcher it is given.
    FontRegistrationEngine engine{package, table, fetcher};
};

TEST_F(RegistrationEngineTest, RegistersAHiddenCopyOncePerFileName) {
    WriteFile(JoinPath(Folders().packageStore, L"alpha.tmp"), "font bytes");  // the stored TrueType name
    const _FontInfo first = PackageFont(L"P1", L"alpha.ttf", L"Alpha");
    // Another package with the same file name: both fonts lead to one registered copy, since the
    // registered map is keyed by file name.
    const _FontInfo second = PackageFont(L"P2", L"alpha.ttf", L"Alpha");
    const std::wstring copy = JoinPath(Folders().packageBase, L"alpha.ttf");

    ASSERT_TRUE(engine.RegisterFont(first));
    EXPECT_TRUE(IsHiddenCopy(copy));
    EXPECT_TRUE(engine.RegisterFont(second));
    // Two registrations, one Add: the second call succeeds because the file name is already in the
    // map.
    EXPECT_EQ(table.adds, (std::vector<std::wstring>{copy}));
    EXPECT_EQ(package.m_mRegisteredFont.at(L"alpha.ttf"), copy);

    // Registrations are not counted per package. One call through the second font releases what
    // the first one registered, and the map is empty afterwards.
    EXPECT_TRUE(engine.UnregisterFont(second, false));
    EXPECT_TRUE(package.m_mRegisteredFont.empty());
    EXPECT_EQ(table.removes, (std::vector<std::wstring>{copy}));
    // The false argument releases the font but leaves the copy on disk; the call with true at the
    // end of this test deletes it as well.
    EXPECT_TRUE(FileExists(copy));
    // The copy is reused: registering again copies nothing (a changed stored file is not taken).
    WriteFile(JoinPath(Folders().packageStore, L"alpha.tmp"), "changed");
    ASSERT_TRUE(engine.RegisterFont(first));
    std::string bytes;
    ReadWholeFile(copy, bytes);
    EXPECT_EQ(bytes, "font bytes");
    EXPECT_TRUE(engine.UnregisterFont(first, true));
    EXPECT_FALSE(FileExists(copy));
}

TEST_F(RegistrationEngineTest, TheFontsKeyIsWrittenOnlyWhenTheAccountAllowsIt) {
    WriteFile(JoinPath(Folders().packageStore, L"alpha.tmp"), "a");
    WriteFile(JoinPath(Folders().packageStore, L"beta.otf"), "b");
    WriteFile(JoinPath(Folders().packageStore, L"gamma.ttc"), "c");
    const _FontInfo alpha = PackageFont(L"P", L"alpha.ttf", L"Alpha");
    const _FontInfo beta = PackageFont(L"P", L"beta.otf", L"Beta");
    const _FontInfo gamma = PackageFont(L"P", L"gamma.ttc", L"Gamma");

    ASSERT_TRUE(engine.RegisterFont(alpha));
    // SetRegisterInFontsKey has not been called yet, so registration succeeds and leaves the Fonts
    // key alone.
    EXPECT_EQ(ReadFontsValue(HKEY_LOCAL_MACHINE, L"Alpha (TrueType)"), L"");
    engine.UnregisterFont(alpha, false);

    engine.SetRegisterInFontsKey(true);
    // The value name comes from the face and the extension: .ttf adds "(TrueType)", .otf adds
    // "(OpenType)", and .ttc adds nothing, so Gamma is written under its bare face name.
    for (const _FontInfo* font : {&alpha, &beta, &gamma}) ASSERT_TRUE(engine.RegisterFont(*font));
    EXPECT_EQ(ReadFontsValue(HKEY_LOCAL_MACHINE, L"Alpha (TrueType)"), JoinPath(Folders().packageBase, L"alpha.ttf"));
    EXPECT_EQ(ReadFontsValue(HKEY_LOCAL_MACHINE, L"Beta (OpenType)"), JoinPath(Folders().packageBase, L"beta.otf"));
    EXPECT_EQ(ReadFontsValue(HKEY_LOCAL_MACHINE, L"Gamma"), JoinPath(Folders().packageBase, L"gamma.ttc"));

    // Unregistering deletes TrueType and OpenType values whatever the account says, others never.
    engine.SetRegisterInFontsKey(false);
    for (const _FontInfo* font : {&alpha, &beta, &gamma}) engine.UnregisterFont(*font, false);
    EXPECT_EQ(ReadFontsValue(HKEY_LOCAL_MACHINE, L"Alpha (TrueType)"), L"");
    EXPECT_EQ(ReadFontsValue(HKEY_LOCAL_MACHINE, L"Beta (OpenType)"), L"");
    // Gamma's value outlives its font here, which is why TearDown has it in its list.
    EXPECT_NE(ReadFontsValue(HKEY_LOCAL_MACHINE, L"Gamma"), L"");
    // The extension is compared without regard to letter case: "x.OtF" still gives the OpenType
    // suffix.
    EXPECT_EQ(FontRegistryValueName(L"X", L"x.OtF"), L"X (OpenType)");
}

// A package or catalogue font may carry a system face's name: the system's value of that name is
// neither overwritten (nor shadowed per user) while the font is on, nor deleted when it goes off,
// at the program's close or at sign-out (both release every font).
TEST_F(RegistrationEngineTest, ASystemFacesValueSurvivesRegistrationCloseAndSignOut) {
    // The system's value holds a bare file name, while the engine writes the full path of its
    // copy. That difference in data tells the two apart, as the value name is the same for both.
    SystemFontsValue tahoma(L"Tahoma (TrueType)", L"tahoma.ttf");
    WriteFile(JoinPath(Folders().packageStore, L"tahoma.tmp"), "package copy");
    const _FontInfo packageFont = PackageFont(L"P", L"tahoma.ttf", L"Tahoma");
    const _FontInfo catalogueFont = CatalogueFont(L"Tahoma.ttf", L"Tahoma");
    fetcher.files[catalogueFont.FILENAME] = "catalogue copy";
    package.m_mPackageFont[MakeFontKey(packageFont)] = packageFont;
    package.m_piece.m_mPieceFontActive[MakeFontKey(catalogueFont)] = catalogueFont;
    engine.SetRegisterInFontsKey(true);

    for (const _FontInfo* font : {&packageFont, &catalogueFont}) {
        ASSERT_TRUE(engine.SetFontActive(*font, true));
        EXPECT_EQ(tahoma.Data(), L"tahoma.ttf");
        EXPECT_EQ(tahoma.Data(HKEY_CURRENT_USER), L"");
        ASSERT_TRUE(engine.SetFontActive(*font, false));
        EXPECT_EQ(tahoma.Data(), L"tahoma.ttf");
        // Switched on once more so that both fonts are active when UnregisterAll runs; otherwise
        // the release at close would have nothing to do.
        ASSERT_TRUE(engine.SetFontActive(*font, true));
    }
    // Both the progress and the pump callback are optional: a null pointer and an empty function
    // are accepted.
    engine.UnregisterAll(nullptr, {});
    EXPECT_EQ(tahoma.Data(), L"tahoma.ttf");
    EXPECT_TRUE(package.m_mRegisteredFont.empty());

    // A value that is ours (our copy's path, in any letter case) still goes with the font.
    std::wstring copy = JoinPath(Folders().packageBase, L"tahoma.ttf");
    for (wchar_t& c : copy) c = static_cast<wchar_t>(towupper(c));
    SystemFontsValue ours(L"Tahoma (TrueType)", copy);
    // UnregisterAll has already emptied the registered map, yet the value still goes: the decision
    // rests on the value's data naming our copy, not on the font being registered at that moment.
    engine.UnregisterFont(packageFont, false);
    EXPECT_EQ(ours.Data(), L"");
}

TEST_F(RegistrationEngineTest, CatalogueCopiesAreNamedByDigestAndOlderCopiesRetired) {
    const _FontInfo font = CatalogueFont(L"a.ttf", L"Piece");
    // The whole file name is pinned as a literal, without an extension. Any change to how the name
    // is derived fails here, and would also leave copies made earlier under names that are no
    // longer looked up.
    const std::wstring digestPath =
        JoinPath(Folders().catalogueBase, L"6deb3ff82de63adf3828dc4443b40a8c4031d5f826f82493f69264de22133b53");
    const std::wstring olderCopy = JoinPath(Folders().catalogueBase, EncodeName(L"a.ttf"));
    WriteFile(olderCopy, "old scheme");
    // Asking for the path is not a pure query. The same call finds the copy under the older
    // encoded name, takes it out of the font table with two Remove calls and deletes the file.
    EXPECT_EQ(engine.GetRegisteredPath(font), digestPath);
    EXPECT_FALSE(FileExists(olderCopy));
    EXPECT_EQ(table.removes, (std::vector<std::wstring>{olderCopy, olderCopy}));

    // A file name that climbs out of the folder gets an empty path, so no copy can land outside
    // the catalogue base.
    EXPECT_EQ(engine.GetRegisteredPath(CatalogueFont(L"..\\escape.ttf", L"x")), L"");
    // Fonts of this one package name resolve to Adobe's shared font folder instead of the package
    // base, and keep their plain file name.
    EXPECT_EQ(engine.GetRegisteredPath(PackageFont(kAdobePackageName, L"b.otf", L"b")),
              L"C:\\Program Files\\Common Files\\Adobe\\Fonts\\b.otf");
}

TEST_F(RegistrationEngineTest, StoredFilesAreFoundOrFetched) {
    // Stored under its ".tmp" name.
    WriteFile(JoinPath(Folders().catalogueStore, L"one.tmp"), "1");
    EXPECT_EQ(engine.SearchTTEFont(CatalogueFont(L"one.ttf", L"One")), JoinPath(Folders().catalogueStore, L"one.tmp"));

    // A file of the font's name in the user's temporary folder is never taken, whatever its size:
    // every program of the user can put one there, and the font is registered for the system.
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring left = std::wstring(temp) + L"gh-left-two.tmp";
    WriteFile(left, "22");
    _FontInfo two = CatalogueFont(L"gh-left-two.ttf", L"Two");
    two.FILESIZE = L"2";
    EXPECT_EQ(engine.SearchTTEFont(two), L"");
    EXPECT_EQ(engine.SearchTTEFont(PackageFont(L"P", L"gh-left-two.ttf", L"Two")), L"");
    EXPECT_EQ(fetcher.fetched, std::vector<std::wstring>{L"gh-left-two.ttf"});
    fetcher.files[two.FILENAME] = "from the service";
    EXPECT_EQ(engine.SearchTTEFont(two), JoinPath(Folders().catalogueStore, L"gh-left-two.tmp"));
    std::string fetched;
    ReadWholeFile(JoinPath(Folders().catalogueStore, L"gh-left-two.tmp"), fetched);
    EXPECT_EQ(fetched, "from the service");
    EXPECT_TRUE(FileExists(left));
    DeleteFileW(left.c_str());
    fetcher.fetched.clear();

    // Offline: no download, and the line names the face.
    fetcher.online = false;
    fetcher.files[L"three.otf"] = "3";
    LogCapture log;
    EXPECT_EQ(engine.SearchTTEFont(CatalogueFont(L"three.otf", L"Three Face")), L"");
    EXPECT_TRUE(log.Contains(L"[CPackage::SearchTTEFont] [Offline Mode] Three Face \xD3F0\xD2B8 \xB2E4\xC6B4\xB85C\xB4DC \xCDE8\xC18C"));
    EXPECT_TRUE(fetcher.fetched.empty());
    EXPECT_FALSE(engine.SetFontActive(CatalogueFont(L"three.otf", L"Three Face"), true));
    EXPECT_TRUE(log.Contains(L"\xD65C\xC131\xD654 : three.otf \xD3F0\xD2B8 \xD30C\xC77C\xC774 \xC5C6\xAC70\xB098"));

    // Online: fetched into the store; package fonts are never fetched.
    fetcher.online = true;
    EXPECT_EQ(engine.SearchTTEFont(CatalogueFont(L"three.otf", L"Three Face")), JoinPath(Folders().catalogueStore, L"three.otf"));
    EXPECT_EQ(engine.SearchTTEFont(PackageFont(L"P", L"three.otf", L"Three")), L"");
}

TEST_F(RegistrationEngineTest, CatalogueFontsComeFromTheService) {
    // A missing service address fails the test, because the script should have set it; a machine
    // without a connection only skips it below.
    ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
    ServiceFontFetcher service(ServiceUrl() + L"/files/");
    // A second engine over the same package and table, differing from the fixture's only in its
    // fetcher, which goes to the real service.
    FontRegistrationEngine online(package, table, service);
    if (!service.IsOnline()) GTEST_SKIP() << "the system reports no connection";
    const std::wstring stored = online.SearchTTEFont(CatalogueFont(L"DejaVuSerif.ttf", L"DejaVu Serif"));
    EXPECT_EQ(stored, JoinPath(Folders().catalogueStore, L"DejaVuSerif.tmp"));
    std::string got, original;
    ReadWholeFile(stored, got);
    ReadWholeFile(ServiceDataFile(L"files/DejaVuSerif.ttf"), original);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole font files.
    EXPECT_TRUE(got == original);
    EXPECT_EQ(online.SearchTTEFont(CatalogueFont(L"NotThere.ttf", L"x")), L"");
    // A failed download must leave nothing under the stored name, or the next search would take it
    // for the font.
    EXPECT_FALSE(FileExists(JoinPath(Folders().catalogueStore, L"NotThere.tmp")));
}

TEST_F(RegistrationEngineTest, SwitchesSetActiveAndUnregisterAllReleasesEverything) {
    WriteFile(JoinPath(Folders().packageStore, L"alpha.tmp"), "a");
    WriteFile(JoinPath(Folders().catalogueStore, L"piece.tmp"), "p");
    const _FontInfo alpha = PackageFont(L"P", L"alpha.ttf", L"Alpha");
    const _FontInfo piece = CatalogueFont(L"piece.ttf", L"Piece");
    package.PutFont(alpha);
    package.PutFont(piece);
    ASSERT_TRUE(engine.SetFontActive(alpha, true));
    ASSERT_TRUE(engine.SetFontActive(piece, true));
    EXPECT_EQ(package.GetActive(alpha), L"1");
    EXPECT_EQ(package.m_mRegisteredFont.size(), 2u);
    // The piece is off before the release, so one font is registered while two records exist. The
    // progress check below depends on this difference.
    ASSERT_TRUE(engine.SetFontActive(piece, false));
    EXPECT_EQ(package.GetActive(piece), L"0");

    RecordingProgress progress;
    int pumped = 0;
    engine.UnregisterAll(&progress, [&] { ++pumped; });
    EXPECT_TRUE(package.m_mRegisteredFont.empty());
    // The progress follows at its own pace and ends at the number of records, active or not.
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(progress.positions.back(), 2);
    EXPECT_LE(pumped, 2);
    // The count covers the whole test: three switches and the release of everything make one
    // broadcast between them.
    EXPECT_EQ(table.broadcasts, 1);

    // A duplicate means the same file name in another package. The font's own package P does not
    // count, while Q asking for alpha.ttf does.
    EXPECT_FALSE(engine.IsDuplicateFontInfo(L"P", L"alpha.ttf"));
    EXPECT_TRUE(engine.IsDuplicateFontInfo(L"Q", L"alpha.ttf"));
    EXPECT_TRUE(engine.RemovePackageFont(MakeFontKey(alpha)));
    // The first call took the record out, so the same key now finds nothing and the answer is
    // false.
    EXPECT_FALSE(engine.RemovePackageFont(MakeFontKey(alpha)));
    // A file that does not exist is no failure: the wanted state, no file, already holds.
    EXPECT_TRUE(engine.RemoveFontAndDelete(root.File(L"missing.ttf")));
}

TEST_F(RegistrationEngineTest, ANewerCatalogueVersionRetiresTheLocalCopies) {
    WriteFile(JoinPath(Folders().catalogueStore, L"v.tmp"), "v1");
    _FontInfo font = CatalogueFont(L"v.ttf", L"V");
    ASSERT_TRUE(engine.RegisterFont(font));
    const std::wstring copy = engine.GetRegisteredPath(font);

    // The library's own refresh reaches the engine through the hook it filled.
    XmlNode oldRoot;
    ASSERT_NE(oldRoot.Load(VersionCatalogue(L"1.0").c_str()), nullptr);
    ASSERT_NE(package.m_piece.m_catalogueRoot.Load(VersionCatalogue(L"1.1").c_str()), nullptr);
    package.m_piece.RefreshFrom(oldRoot);

    EXPECT_FALSE(FileExists(JoinPath(Folders().catalogueStore, L"v.tmp")));
    EXPECT_FALSE(FileExists(copy));
    EXPECT_TRUE(package.m_mRegisteredFont.empty());  // so the new version is added again
    EXPECT_EQ(table.removes, (std::vector<std::wstring>{copy, copy}));
}

// A package font registered the FILENAME of a catalogue font whose newer version the refresh
// found: its record stays, so the next pass adds nothing and the switch off removes what was added.
TEST_F(RegistrationEngineTest, RetiringACatalogueVersionKeepsAPackageFontOfTheSameName) {
    WriteFile(JoinPath(Folders().packageStore, L"v.tmp"), "package");
    WriteFile(JoinPath(Folders().catalogueStore, L"v.tmp"), "catalogue 1.0");
    const _FontInfo packageFont = PackageFont(L"P", L"v.ttf", L"V");
    const std::wstring packageCopy = JoinPath(Folders().packageBase, L"v.ttf");
    ASSERT_TRUE(engine.SetFontActive(packageFont, true));
    const std::wstring catalogueCopy = engine.PrepareRegisteredCopy(CatalogueFont(L"v.ttf", L"V"));
    ASSERT_TRUE(FileExists(catalogueCopy));

    XmlNode oldRoot;
    ASSERT_NE(oldRoot.Load(VersionCatalogue(L"1.0").c_str()), nullptr);
    ASSERT_NE(package.m_piece.m_catalogueRoot.Load(VersionCatalogue(L"1.1").c_str()), nullptr);
    package.m_piece.RefreshFrom(oldRoot);
    EXPECT_FALSE(FileExists(catalogueCopy));
    ASSERT_EQ(package.m_mRegisteredFont.count(L"v.ttf"), 1u);
    EXPECT_EQ(package.m_mRegisteredFont.at(L"v.ttf"), packageCopy);

    ASSERT_TRUE(engine.RegisterFont(packageFont));  // the next pass
    ASSERT_TRUE(engine.SetFontActive(packageFont, false));
    EXPECT_EQ(Count(table.adds, packageCopy), 1u);
    EXPECT_EQ(Count(table.removes, packageCopy), 1u);
}

// Names the ANSI code page cannot tell apart, or that share their first 255 bytes, had one copy:
// the second face never appeared, and switching either off took the other's file away.
TEST_F(RegistrationEngineTest, CatalogueFontsOfDifferentNamesNeverShareACopyWhateverTheCodePage) {
    const std::wstring longName(250, L'x');
    const std::pair<std::wstring, std::wstring> pairs[] = {
        {L"\xB098\xB214\xACE0\xB515.ttf", L"\xB098\xB214\xBA85\xC870.ttf"},  // both "????.ttf" in code page 1252
        {longName + L"-one.ttf", longName + L"-two.ttf"},                     // the same first 255 bytes
        {L"Caf\x00E9.ttf", L"Caf\x00E8.ttf"},  // both "Caf?.ttf" in code page 949
        {L"Caf\x00E9.ttf", L"Caf?.ttf"},        // a character code page 949 lacks, and its default
        {L"\x00E9.ttf", L"\xCC55.ttf"},        // UTF-8 of the one is code page 949 of the other
    };
    for (LANGID language : {ThreadCodePage::Western(), ThreadCodePage::Korean()}) {
        ThreadCodePage codePage(language);
        ASSERT_TRUE(codePage.Set());
        for (const auto& [a, b] : pairs) {
            const std::wstring pathA = engine.GetRegisteredPath(CatalogueFont(a, L"A"));
            EXPECT_FALSE(pathA.empty());
            EXPECT_NE(pathA, engine.GetRegisteredPath(CatalogueFont(b, L"B")))
                << testing::PrintToString(a) << " and " << testing::PrintToString(b) << " in language " << language;
        }
    }

    ThreadCodePage western(ThreadCodePage::Western());
    ASSERT_TRUE(western.Set());
    const _FontInfo gothic = CatalogueFont(pairs[0].first, L"Nanum Gothic");
    const _FontInfo myeongjo = CatalogueFont(pairs[0].second, L"Nanum Myeongjo");
    WriteFile(JoinPath(Folders().catalogueStore, L"\xB098\xB214\xACE0\xB515.tmp"), "gothic");
    WriteFile(JoinPath(Folders().catalogueStore, L"\xB098\xB214\xBA85\xC870.tmp"), "myeongjo");
    ASSERT_TRUE(engine.SetFontActive(gothic, true));
    ASSERT_TRUE(engine.SetFontActive(myeongjo, true));
    const std::wstring gothicCopy = engine.GetRegisteredPath(gothic);
    const std::wstring myeongjoCopy = engine.GetRegisteredPath(myeongjo);
    EXPECT_EQ(table.adds, (std::vector<std::wstring>{gothicCopy, myeongjoCopy}));
    EXPECT_EQ(FileBytes(gothicCopy), "gothic");
    EXPECT_EQ(FileBytes(myeongjoCopy), "myeongjo");
    ASSERT_TRUE(engine.SetFontActive(gothic, false));
    EXPECT_EQ(Count(table.removes, myeongjoCopy), 0u);
    EXPECT_EQ(FileBytes(myeongjoCopy), "myeongjo");
}

// A Korean Windows named a copy by the digest of FILENAME's code page 949 bytes, the name it has
// now. Elsewhere a copy under the earlier name is taken over when only this font can have made it,
// and left alone when another font may have (it holds whichever was switched on first).
TEST_F(RegistrationEngineTest, CopiesNamedByTheEarlierRuleAreFoundOrLeftToTheirOwner) {
    fetcher.online = false;
    const std::wstring base = Folders().catalogueBase;
    {
        ThreadCodePage korean(ThreadCodePage::Korean());
        ASSERT_TRUE(korean.Set());
        const _FontInfo gothic = CatalogueFont(L"\xB098\xB214\xACE0\xB515.ttf", L"Nanum Gothic");
        const std::wstring before = JoinPath(base, L"3393947dccde935bd90d377672505044d0a82ad5664bedf1d0a93a7bb8f3ee6c");
        WriteFile(before, "made on a Korean Windows");
        EXPECT_EQ(engine.GetRegisteredPath(gothic), before);
        EXPECT_TRUE(engine.RegisterFont(gothic));
    }
    ThreadCodePage western(ThreadCodePage::Western());
    ASSERT_TRUE(western.Set());

    // Only "Caf\xE9.ttf" gives these bytes in code page 1252: the copy moves to the font's name.
    const _FontInfo cafe = CatalogueFont(L"Caf\x00E9.ttf", L"Cafe");
    const std::wstring cafeBefore = JoinPath(base, L"23decf19c229b3d9ceba69f793c319669430a07bc22b59d90460418fa9da60d6");
    WriteFile(cafeBefore, "cafe");
    ASSERT_TRUE(engine.RegisterFont(cafe));
    EXPECT_FALSE(FileExists(cafeBefore));
    EXPECT_EQ(FileBytes(engine.GetRegisteredPath(cafe)), "cafe");
    // Found again beside the font's own copy, it is retired.
    WriteFile(cafeBefore, "cafe");
    table.removes.clear();
    engine.GetRegisteredPath(cafe);
    EXPECT_FALSE(FileExists(cafeBefore));
    EXPECT_EQ(table.removes, (std::vector<std::wstring>{cafeBefore, cafeBefore}));

    // Every Hangul name gave "????.ttf": that copy may be any of theirs.
    const std::wstring anyones = JoinPath(base, L"b802b07b8aabd8030a1cffc98556fbb4fbdb06970cc478fda38205310b6f8884");
    WriteFile(anyones, "whichever came first");
    WriteFile(JoinPath(Folders().catalogueStore, L"\xB098\xB214\xBA85\xC870.tmp"), "myeongjo");
    const _FontInfo myeongjo = CatalogueFont(L"\xB098\xB214\xBA85\xC870.ttf", L"Nanum Myeongjo");
    ASSERT_TRUE(engine.RegisterFont(myeongjo));
    EXPECT_EQ(FileBytes(engine.GetRegisteredPath(myeongjo)), "myeongjo");
    EXPECT_EQ(FileBytes(anyones), "whichever came first");

    // "\xC3\xA9.ttf" is "\x00C3\x00A9.ttf" in code page 1252, and in code page 949 another name, whose
    // copy that file is now: it stays that font's.
    WriteFile(JoinPath(Folders().catalogueStore, L"\xCC55.tmp"), "chaep");
    const _FontInfo chaep = CatalogueFont(L"\xCC55.ttf", L"Chaep");
    ASSERT_TRUE(engine.SetFontActive(chaep, true));
    const std::wstring chaepCopy = engine.GetRegisteredPath(chaep);
    EXPECT_EQ(chaepCopy, JoinPath(base, L"f1052ceb314a6ae1db037700b694f93183fc06248cfa4ea4963c577b886f9de5"));
    table.removes.clear();
    EXPECT_NE(engine.GetRegisteredPath(CatalogueFont(L"\x00C3\x00A9.ttf", L"Latin")), chaepCopy);
    EXPECT_EQ(FileBytes(chaepCopy), "chaep");
    EXPECT_TRUE(table.removes.empty());
}

TEST_F(RegistrationEngineTest, CompanionFontsMoveIntoTheCatalogueBase) {
    ReleaseCompanionFonts(table);
    table.removes.clear();
    root.MakeFolder(L"ext");
    const std::wstring companion = root.File(L"ext");
    WriteFile(JoinPath(companion, L"Scrib.ttf"), "scrib");
    WriteFile(JoinPath(companion, L"list.xml"),
              WideToCp949(L"<r><GROUPLIST><GROUP><PACKAGE><FONTLIST><FONTFILE><FILENAME>Scrib.ttf</FILENAME>"
                          L"<FONTNAME>Piece</FONTNAME></FONTFILE><FONTFILE><FILENAME>../up.ttf</FILENAME></FONTFILE>"
                          L"<FONTFILE><FILENAME>Older.ttf</FILENAME><FONTNAME>Older</FONTNAME></FONTFILE>"
                          L"</FONTLIST></PACKAGE></GROUP></GROUPLIST></r>"));
    // An earlier version moved the companion's fonts to their encoded name.
    const std::wstring earlier = JoinPath(Folders().catalogueBase, EncodeName(L"Older.ttf"));
    WriteFile(earlier, "older");
    ASSERT_TRUE(RegisterCompanionFonts(JoinPath(companion, L"list.xml"), companion, Folders(), table));
    const std::wstring target = JoinPath(Folders().catalogueBase, CompanionCopyName(L"Scrib.ttf"));
    const std::wstring older = JoinPath(Folders().catalogueBase, CompanionCopyName(L"Older.ttf"));
    EXPECT_EQ(FileBytes(target), "scrib");
    EXPECT_FALSE(FileExists(JoinPath(companion, L"Scrib.ttf")));
    EXPECT_TRUE(IsHiddenCopy(target));
    EXPECT_EQ(FileBytes(older), "older");
    EXPECT_FALSE(FileExists(earlier));
    EXPECT_TRUE(IsHiddenCopy(older));
    EXPECT_EQ(table.adds, (std::vector<std::wstring>{target, older}));
    EXPECT_EQ(CompanionFontList(), (std::vector<std::wstring>{target, older}));
    EXPECT_EQ(ReadFontsValue(HKEY_LOCAL_MACHINE, L"Piece (TrueType)"), target);
    EXPECT_EQ(table.broadcasts, 1);

    // The next start of the companion finds its fonts in the catalogue base, not in its folder.
    table.adds.clear();
    ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, L"Piece (TrueType)");
    ASSERT_TRUE(RegisterCompanionFonts(JoinPath(companion, L"list.xml"), companion, Folders(), table));
    EXPECT_EQ(table.adds, (std::vector<std::wstring>{target, older}));
    EXPECT_EQ(ReadFontsValue(HKEY_LOCAL_MACHINE, L"Piece (TrueType)"), target);
    EXPECT_EQ(table.broadcasts, 2);
    ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, L"Older (TrueType)");

    WriteFile(JoinPath(companion, L"nolist.xml"), "<r><GROUPLIST><GROUP><PACKAGE></PACKAGE></GROUP></GROUPLIST></r>");
    EXPECT_FALSE(RegisterCompanionFonts(JoinPath(companion, L"nolist.xml"), companion, Folders(), table));
    EXPECT_EQ(table.broadcasts, 2);
    ReleaseCompanionFonts(table);
}

// Each start of the companion adds its fonts once and the close removes each add once: a font
// added twice per start stayed in the font table after the close.
TEST_F(RegistrationEngineTest, EveryCompanionAddIsRemovedOnceAtTheClose) {
    ReleaseCompanionFonts(table);
    table.removes.clear();
    root.MakeFolder(L"ext");
    const std::wstring companion = root.File(L"ext");
    const std::wstring list = JoinPath(companion, L"list.xml");
    WriteFile(list, "<r><GROUPLIST><GROUP><PACKAGE><FONTLIST><FONTFILE><FILENAME>Scrib.ttf</FILENAME>"
                    "<FONTNAME>Gh Scrib</FONTNAME></FONTFILE></FONTLIST></PACKAGE></GROUP></GROUPLIST></r>");
    WriteFile(JoinPath(companion, L"Scrib.ttf"), "first");
    ASSERT_TRUE(RegisterCompanionFonts(list, companion, Folders(), table));
    ASSERT_TRUE(RegisterCompanionFonts(list, companion, Folders(), table));  // started again
    WriteFile(JoinPath(companion, L"Scrib.ttf"), "updated");                 // and updated
    ASSERT_TRUE(RegisterCompanionFonts(list, companion, Folders(), table));
    ReleaseCompanionFonts(table);

    ASSERT_FALSE(table.adds.empty());
    for (const std::wstring& path : std::set<std::wstring>(table.adds.begin(), table.adds.end())) {
        EXPECT_EQ(Count(table.adds, path), Count(table.removes, path)) << testing::PrintToString(path);
    }
    table.removes.clear();
    ReleaseCompanionFonts(table);
    EXPECT_TRUE(table.removes.empty());
    ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, L"Gh Scrib (TrueType)");
}

// The catalogue's clean-up of copies named by EncodeName took the companion's copy of the same
// FILENAME; names the ANSI code page cannot tell apart shared one copy.
TEST_F(RegistrationEngineTest, CompanionCopiesAreTheirOwn) {
    ThreadCodePage western(ThreadCodePage::Western());
    ASSERT_TRUE(western.Set());
    ReleaseCompanionFonts(table);
    root.MakeFolder(L"ext");
    const std::wstring companion = root.File(L"ext");
    const wchar_t* const names[] = {L"Scrib.ttf", L"\xB098\xB214\xACE0\xB515.ttf", L"\xB098\xB214\xBA85\xC870.ttf"};
    std::wstring list = L"<r><GROUPLIST><GROUP><PACKAGE><FONTLIST>";
    for (const wchar_t* name : names) {
        WriteFile(JoinPath(companion, name), WideToCp949(name));
        list += std::wstring(L"<FONTFILE><FILENAME>") + name + L"</FILENAME><FONTNAME>Gh Companion</FONTNAME></FONTFILE>";
    }
    WriteFile(JoinPath(companion, L"list.xml"), WideToCp949(list + L"</FONTLIST></PACKAGE></GROUP></GROUPLIST></r>"));
    const std::size_t listedBefore = CompanionFontList().size();
    ASSERT_TRUE(RegisterCompanionFonts(JoinPath(companion, L"list.xml"), companion, Folders(), table));
    ASSERT_EQ(CompanionFontList().size(), listedBefore + 3);
    const std::vector<std::wstring> copies(CompanionFontList().end() - 3, CompanionFontList().end());

    // A catalogue font of the companion's FILENAME, on and off, and the close's release of every font.
    WriteFile(JoinPath(Folders().catalogueStore, L"Scrib.tmp"), "catalogue");
    const _FontInfo piece = CatalogueFont(L"Scrib.ttf", L"Piece");
    package.PutFont(piece);
    ASSERT_TRUE(engine.SetFontActive(piece, true));
    ASSERT_TRUE(engine.SetFontActive(piece, false));
    engine.UnregisterAll(nullptr, {});

    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(FileBytes(copies[i]), WideToCp949(names[i])) << testing::PrintToString(std::wstring(names[i]));
        EXPECT_EQ(Count(table.removes, copies[i]), 0u);
    }
    ReleaseCompanionFonts(table);
    ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, L"Gh Companion (TrueType)");
}

// The real system font table: a face no font folder has becomes visible to another process.
TEST_F(RegistrationEngineTest, ARegisteredFontIsUsableByAnotherProcess) {
    ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring probe = self;
    probe = probe.substr(0, probe.rfind(L'\\')) + L"\\font_probe.exe";
    // Runs the probe in a fresh process and returns its exit code: 0 when it sees the face, 1 when
    // it does not, and -1 if it could not be started.
    auto visibleElsewhere = [&]() {
        // CreateProcessW may write into the command line buffer, so it is given a string of its
        // own and not a literal.
        std::wstring command = L"\"" + probe + L"\" \"Glyphard Probe\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(probe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
            return -1;
        // After a minute the wait gives up. The exit code then reads STILL_ACTIVE (259), which
        // matches neither expected result, so a hanging probe fails the test instead of blocking
        // it.
        WaitForSingleObject(process.hProcess, 60000);
        DWORD code = 99;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return static_cast<int>(code);
    };
    // Without this check a face already installed would make the later 0 mean nothing.
    ASSERT_EQ(visibleElsewhere(), 1) << "the probe face must be new to the system";

    CopyFileW(ServiceDataFile(L"files/GlyphardProbe.ttf").c_str(), JoinPath(Folders().packageStore, L"GlyphardProbe.ttf").c_str(), FALSE);
    // From here Add and Remove reach the system's font table as well as the record, which the
    // other process needs in order to see the font.
    table.real = true;
    engine.SetRegisterInFontsKey(true);
    const _FontInfo font = PackageFont(L"P", L"GlyphardProbe.ttf", L"Glyphard Probe");
    ASSERT_TRUE(engine.RegisterFont(font));
    // This only raises the counter, even with real set. The probe starts after the registration,
    // so it needs no change message.
    table.BroadcastChange();
    EXPECT_EQ(visibleElsewhere(), 0);

    engine.UnregisterFont(font, false);
    // TearDown does not list this name, so the test removes the value itself.
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kFontsKey, L"Glyphard Probe (TrueType)");
}

}  // namespace

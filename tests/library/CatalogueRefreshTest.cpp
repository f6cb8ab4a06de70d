// Carrying the user's values from the stored catalogue into a fresh one from the service.
#include <gtest/gtest.h>

#include "tests/library/LibraryTestSupport.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/CatalogueRefresh.h"
#include "Glyphard/library/FontVersion.h"

using glyphard::library::CatalogueRefreshHooks;
using glyphard::library::FontMap;
using glyphard::library::IFontRetirer;
using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;
using glyphard::library::ParseFontVersion;
using glyphard::library::RefreshCatalogue;
using glyphard::library::RestoreLocalXmlValue;
using glyphard::library::SaveFontInfo;
using glyphard::library::_FontInfo;

using common::JoinPath;
using common::XmlNode;
using common::XmlWriteOptions;

using library_test::FontFiles;
using library_test::LogCapture;
using library_test::ParseXml;
using library_test::TempFolder;
using library_test::ValueAt;

namespace {

// Records the calls and touches no file. Both lists grow by one per call, so the same index in
// each means the same font. The hooks hold its address, so a recorder must outlive the refresh
// that uses it.
struct RetireRecorder : IFontRetirer {
    std::vector<std::wstring> files;
    std::vector<std::wstring> storedFiles;
    void RetireFont(const _FontInfo& font, const std::wstring& storedFile) override {
        files.push_back(font.FILENAME);
        storedFiles.push_back(storedFile);
    }
};

// A FILENAME element as the program writes it.
std::wstring FileNameElement(const wchar_t* file) {
    XmlNode element;
    element.name = L"FILENAME";
    element.value = file;
    // FontFile pastes this text into the middle of its own element, so the writer's newline is
    // switched off.
    XmlWriteOptions flat;
    flat.newline = false;
    return element.GetXml(flat);
}

// A FONTFILE element; a null field is left out.
std::wstring FontFile(const wchar_t* file, const wchar_t* active, const wchar_t* version,
                      const wchar_t* favorite = nullptr) {
    // Only the file name goes through the XML writer. The other values are pasted in as they are,
    // so a test must pass texts without markup characters.
    std::wstring text = L"<FONTFILE>";
    if (active) text += L"<ACTIVE>" + std::wstring(active) + L"</ACTIVE>";
    text += FileNameElement(file);
    if (version) text += L"<VERSION>" + std::wstring(version) + L"</VERSION>";
    if (favorite) text += L"<FAVORITE>" + std::wstring(favorite) + L"</FAVORITE>";
    return text + L"</FONTFILE>";
}

// The group is fixed to G, so a font's key is G, the package and the file name joined by dots.
// Tests change the package argument to make the same file count as another font.
std::wstring Catalogue(const std::wstring& package, const std::wstring& fontFiles) {
    return L"<CATALOG><GROUPLIST><GROUP><GroupName>G</GroupName><PACKAGE><PACKAGENAME>" + package +
           L"</PACKAGENAME><FONTLIST>" + fontFiles + L"</FONTLIST></PACKAGE></GROUP></GROUPLIST></CATALOG>";
}

}  // namespace

// Runs all rows through one refresh, so a row that is not retired must not disturb its neighbours.
// A missing VERSION counts as 0, just as text without a number does: oldmissing.ttf goes from 0 to
// 1.0 and is retired, newmissing.ttf goes from 1.0 to 0 and is not.
TEST(CatalogueRefresh, VersionRuleRetiresOnlyStrictlyNewerVersions) {
    struct Case {
        const wchar_t* file;
        const wchar_t* oldVersion;  // null: no VERSION element
        const wchar_t* newVersion;
        bool retired;
    };
    const Case cases[] = {
        {L"newer.ttf", L"1.0", L"1.1", true},
        {L"decimal.ttf", L"1.9", L"1.10", false},  // 1.10 is 1.1, older than 1.9
        {L"zeros.ttf", L"1.0", L"1.00", false},
        {L"older.ttf", L"2.0", L"1.5", false},
        {L"oldtext.ttf", L"beta", L"0.5", true},  // text that is no number counts as 0
        {L"newtext.ttf", L"1.0", L"beta", false},
        {L"newmissing.ttf", L"1.0", nullptr, false},
        {L"oldmissing.ttf", nullptr, L"1.0", true},
        {L"prefix.ttf", L"1.2", L"1.3 build 7", true},  // the leading number counts
    };
    std::wstring oldFonts, newFonts;
    for (const Case& c : cases) {
        // The old side has ACTIVE 1 and the new side 0 in every row, so the last check shows that
        // the user's value is carried over whether or not the font is retired.
        oldFonts += FontFile(c.file, L"1", c.oldVersion);
        newFonts += FontFile(c.file, L"0", c.newVersion);
    }
    auto oldRoot = ParseXml(Catalogue(L"P", oldFonts));
    auto newRoot = ParseXml(Catalogue(L"P", newFonts));
    RetireRecorder recorder;
    // No folders are set here, and the retirer is still called; the folders only matter for the
    // stored file's path.
    CatalogueRefreshHooks hooks;
    hooks.retirer = &recorder;
    RefreshCatalogue(*oldRoot, *newRoot, hooks);

    std::vector<std::wstring> expected;
    for (const Case& c : cases) {
        if (c.retired) expected.push_back(c.file);
    }
    // Comparing whole lists also fixes the order and number of calls: newer.ttf, oldtext.ttf,
    // oldmissing.ttf, prefix.ttf, as they stand in the catalogue.
    EXPECT_EQ(recorder.files, expected);
    for (XmlNode* font : FontFiles(*newRoot)) EXPECT_EQ(ValueAt(*font, {L"ACTIVE"}), L"1");
}

// The version rule compares these numbers, not the texts, which is why 1.10 equals 1.1 and ranks
// below 1.9. Leading blanks are skipped, and a text that does not start with a number, such as
// "v1.0", gives 0.
TEST(CatalogueRefresh, ParsesVersionTextsAsNumbers) {
    EXPECT_DOUBLE_EQ(ParseFontVersion(L"1.10"), 1.1);
    EXPECT_DOUBLE_EQ(ParseFontVersion(L"  2.5"), 2.5);
    EXPECT_DOUBLE_EQ(ParseFontVersion(L""), 0);
    EXPECT_DOUBLE_EQ(ParseFontVersion(L"v1.0"), 0);
    // The escape is the Arabic-Indic digit one. A digit test that accepts all Unicode digits would
    // read 1 here.
    EXPECT_DOUBLE_EQ(ParseFontVersion(L"\x0661.0"), 0);  // only ASCII digits count
}

TEST(CatalogueRefresh, CarriesActiveAndFavoriteOverAndAppendsThemWhenMissing) {
    auto oldRoot = ParseXml(Catalogue(L"P", FontFile(L"kept.otf", L"1", L"1", L"1") +
                                                FontFile(L"noactive.otf", L"1", L"1", L"fav") +
                                                FontFile(L"off.otf", L"0", L"1", nullptr)));
    // Where both sides have a value, the new one differs from the old (kept.otf 0 against 1,
    // off.otf 1 against 0), so a value that was not carried over would show.
    auto newRoot = ParseXml(Catalogue(L"P", FontFile(L"kept.otf", L"0", L"1", L"0") +
                                                FontFile(L"noactive.otf", nullptr, L"1", nullptr) +
                                                FontFile(L"off.otf", L"1", L"1", nullptr) +
                                                FontFile(L"unknown.otf", L"1", L"1", nullptr)));
    // Empty hooks are allowed: without folders or a retirer the values are still carried over.
    RefreshCatalogue(*oldRoot, *newRoot, {});
    std::vector<XmlNode*> fonts = FontFiles(*newRoot);
    ASSERT_EQ(fonts.size(), 4u);
    EXPECT_EQ(ValueAt(*fonts[0], {L"ACTIVE"}), L"1");
    EXPECT_EQ(ValueAt(*fonts[0], {L"FAVORITE"}), L"1");
    EXPECT_EQ(ValueAt(*fonts[1], {L"ACTIVE"}), L"1");  // appended
    EXPECT_EQ(ValueAt(*fonts[1], {L"FAVORITE"}), L"fav");  // appended
    // ACTIVE is appended before FAVORITE, so FAVORITE ends up as the last child. The text "fav"
    // also shows that the value is copied as it stands, not reduced to 0 or 1.
    EXPECT_EQ(fonts[1]->children.back()->name, L"FAVORITE");
    EXPECT_EQ(ValueAt(*fonts[2], {L"ACTIVE"}), L"0");
    EXPECT_EQ(ValueAt(*fonts[2], {L"FAVORITE"}), L"");  // known before, so it gains the element
    // A font the old catalogue did not know keeps the service's values.
    EXPECT_EQ(ValueAt(*fonts[3], {L"ACTIVE"}), L"1");
    // ValueAt tells an absent element, "<missing>", from one that is present but empty, which
    // reads as an empty text. That difference separates this font from off.otf above.
    EXPECT_EQ(ValueAt(*fonts[3], {L"FAVORITE"}), L"<missing>");
}

// Fonts are matched by their whole key, and G.Before.moved.otf is not G.After.moved.otf. The font
// therefore counts as unknown: no value is carried over, and the step from 1.0 to 2.0 retires
// nothing.
TEST(CatalogueRefresh, FontMovedToAnotherPackageGetsTheServiceValue) {
    auto oldRoot = ParseXml(Catalogue(L"Before", FontFile(L"moved.otf", L"1", L"1.0", L"1")));
    auto newRoot = ParseXml(Catalogue(L"After", FontFile(L"moved.otf", L"0", L"2.0")));
    RetireRecorder recorder;
    CatalogueRefreshHooks hooks;
    hooks.retirer = &recorder;
    RefreshCatalogue(*oldRoot, *newRoot, hooks);
    XmlNode* font = FontFiles(*newRoot).at(0);
    EXPECT_EQ(ValueAt(*font, {L"ACTIVE"}), L"0");
    EXPECT_EQ(ValueAt(*font, {L"FAVORITE"}), L"<missing>");
    EXPECT_TRUE(recorder.files.empty());
}

TEST(CatalogueRefresh, RetirerReceivesTheStoredFileTheRuleNames) {
    TempFolder temp;
    LibraryFolders folders = MakeLibraryFolders(temp.Path());
    auto oldRoot = ParseXml(Catalogue(L"P", FontFile(L"font.ttf", L"1", L"1.0")));
    auto newRoot = ParseXml(Catalogue(L"P", FontFile(L"font.ttf", L"1", L"1.1")));
    RetireRecorder recorder;
    CatalogueRefreshHooks hooks;
    hooks.folders = &folders;
    hooks.retirer = &recorder;
    RefreshCatalogue(*oldRoot, *newRoot, hooks);
    ASSERT_EQ(recorder.storedFiles.size(), 1u);
    EXPECT_EQ(recorder.storedFiles[0], JoinPath(folders.catalogueStore, L"font.tmp"));
}

TEST(CatalogueRefresh, FileNamesThatWouldLeaveTheStoreAreSkippedAndTheRestGoesOn) {
    const wchar_t* unsafe[] = {L"..\\..\\Windows\\evil.ttf", L"../evil.ttf", L"C:evil.ttf",
                               L"\\\\host\\share\\evil.ttf", L"/etc/evil.ttf", L"..", L""};
    std::wstring oldFonts, newFonts;
    for (const wchar_t* name : unsafe) {
        oldFonts += FontFile(name, L"1", L"1.0");
        newFonts += FontFile(name, L"0", L"2.0");
    }
    oldFonts += FontFile(L"good.ttf", L"1", L"1.0");
    newFonts += FontFile(L"good.ttf", L"0", L"2.0");
    auto oldRoot = ParseXml(Catalogue(L"P", oldFonts));
    auto newRoot = ParseXml(Catalogue(L"P", newFonts));

    TempFolder temp;
    LibraryFolders folders = MakeLibraryFolders(temp.Path());
    RetireRecorder recorder;
    CatalogueRefreshHooks hooks;
    hooks.folders = &folders;
    hooks.retirer = &recorder;
    LogCapture log;
    RefreshCatalogue(*oldRoot, *newRoot, hooks);

    EXPECT_EQ(recorder.files, std::vector<std::wstring>{L"good.ttf"});
    EXPECT_TRUE(log.Contains(L"[RestoreLocalXmlValue] Invalid FILENAME skipped : ../evil.ttf\n"));
    // The user's choices are still carried over for every font.
    for (XmlNode* font : FontFiles(*newRoot)) EXPECT_EQ(ValueAt(*font, {L"ACTIVE"}), L"1");
}

TEST(CatalogueRefresh, NewCatalogueWithoutGroupListIsLoggedAndLeftAlone) {
    auto oldRoot = ParseXml(Catalogue(L"P", FontFile(L"a.otf", L"1", L"1")));
    auto newRoot = ParseXml(L"<CATALOG><ERROR>busy</ERROR></CATALOG>");
    LogCapture log;
    // Without a GROUPLIST there is nothing to match, so the refresh logs the fact and returns. The
    // single ERROR child must still be the only one afterwards, with nothing appended to the
    // service's answer.
    RefreshCatalogue(*oldRoot, *newRoot, {});
    EXPECT_TRUE(log.Contains(L"[RestoreLocalXmlValue] GROUPLIST Not Exist in XML\n"));
    EXPECT_EQ(newRoot->children.size(), 1u);
}

TEST(CatalogueRefresh, RefreshGivesWhatSaveFontInfoAndRestoreGive) {
    // Duplicates in the old catalogue (the later one wins), a second group with a lower-case
    // package element, and fonts with and without newer versions.
    const std::wstring oldText =
        L"<C><GROUPLIST><GROUP><GroupName>G</GroupName><PACKAGE><PACKAGENAME>P</PACKAGENAME><FONTLIST>" +
        FontFile(L"dup.ttf", L"1", L"1.0", L"1") + FontFile(L"dup.ttf", L"0", L"1.2", L"0") +
        FontFile(L"a.otf", L"1", L"1.0") +
        L"</FONTLIST></PACKAGE></GROUP><GROUP><GroupName>H</GroupName><package><PACKAGENAME>Q</PACKAGENAME>"
        L"<fontlist>" + FontFile(L"b.otf", L"1", L"2.0", L"1") + L"</fontlist></package></GROUP></GROUPLIST></C>";
    const std::wstring newText =
        L"<C><GROUPLIST><GROUP><GroupName>G</GroupName><PACKAGE><PACKAGENAME>P</PACKAGENAME><FONTLIST>" +
        FontFile(L"dup.ttf", L"1", L"1.1") + FontFile(L"a.otf", nullptr, L"1.5") +
        L"</FONTLIST></PACKAGE></GROUP><GROUP><GroupName>H</GroupName><PACKAGE><PACKAGENAME>Q</PACKAGENAME>"
        L"<FONTLIST>" + FontFile(L"b.otf", L"0", L"3") + L"</FONTLIST></PACKAGE></GROUP></GROUPLIST></C>";
    // Both routes read this one old tree. The new text is parsed separately for each, because a
    // refresh writes into the tree it is given.
    auto oldRoot = ParseXml(oldText);

    auto refreshed = ParseXml(newText);
    RetireRecorder refreshRetired;
    CatalogueRefreshHooks hooks;
    hooks.retirer = &refreshRetired;
    RefreshCatalogue(*oldRoot, *refreshed, hooks);

    auto restored = ParseXml(newText);
    RetireRecorder restoreRetired;
    // Only the recorder is exchanged; the other hooks stay the same, so a difference in the
    // results can come only from the route taken.
    hooks.retirer = &restoreRetired;
    FontMap oldFonts;
    // The two-step route goes through a map of the old fonts, keyed by group, package and file.
    // The map must be filled before the restore, which takes the old values from it.
    ASSERT_TRUE(SaveFontInfo(*oldRoot, oldFonts));
    RestoreLocalXmlValue(oldFonts, *restored, hooks);

    // Comparing the written XML covers element order and appended elements as well as values.
    EXPECT_EQ(refreshed->GetXml(), restored->GetXml());
    EXPECT_EQ(refreshRetired.files, restoreRetired.files);
    // The later old entry of dup.ttf decides. Had the first one won, 1.0 against 1.1 would have
    // retired it. For the others, a.otf goes from 1.0 to 1.5 and b.otf from 2.0 to 3.
    EXPECT_EQ(refreshRetired.files, (std::vector<std::wstring>{L"a.otf", L"b.otf"}));  // dup.ttf: 1.1 < 1.2
    // The first font is dup.ttf: 0 comes from the later old entry, replacing the service's 1.
    EXPECT_EQ(ValueAt(*FontFiles(*refreshed)[0], {L"ACTIVE"}), L"0");
}

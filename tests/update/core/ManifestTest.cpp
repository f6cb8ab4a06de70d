// The update manifest's reading and the version rules of the start-up check and the updater.
#include <gtest/gtest.h>

#include "common/update/ManifestVersion.h"
#include "common/update/UpdateDecision.h"
#include "common/update/UpdateManifest.h"
#include "common/xml/XmlNode.h"

using common::XmlNode;

namespace {

using namespace common::update;

// Holds the parsed tree by value, so pointers to its root are valid only as long as this object
// lives. The check is an EXPECT because a constructor cannot use ASSERT, so a text that fails to
// parse does not stop the test.
struct Parsed {
    XmlNode root;
    explicit Parsed(const std::wstring& text) { EXPECT_NE(root.Load(text.c_str()), nullptr) << "cannot parse"; }
};

// Two results with the same version are identical documents, and with different versions they
// differ in nothing else, so the decision tests below vary one thing at a time.
std::wstring ManifestWith(const std::wstring& version) {
    return L"<UPDATE><UPDATEDATE>20261215</UPDATEDATE><VERSION>" + version +
           L"</VERSION><FILECOUNT>1</FILECOUNT><TRANSFERSIZE>24</TRANSFERSIZE>"
           L"<FILELIST><FILE><FILENAME>Release.txt_0001</FILENAME><FILESIZE>24</FILESIZE></FILE></FILELIST></UPDATE>";
}

TEST(UpdateManifest, ReadsEveryValueWithNamesInAnyCase) {
    // The root and the file entries have arbitrary names here: entries are found by their place in
    // the list, and only the value names matter, in any case.
    Parsed m(L"<whatever><updatedate>20261215</updatedate><Version>1.8.0.10</Version><comment>c</comment>"
             L"<FileCount> 2</FileCount><TRANSFERSIZE>18446744073709551615</TRANSFERSIZE><filelist>"
             L"<a><filename>One.bin_0001</filename><filesize>100</filesize></a>"
             L"<b><FILENAME>Two.bin_0001</FILENAME></b></filelist></whatever>");
    const UpdateManifest manifest = ReadManifest(m.root);
    EXPECT_EQ(manifest.updateDate, L"20261215");
    EXPECT_EQ(manifest.version, L"1.8.0.10");
    EXPECT_EQ(manifest.comment, L"c");
    EXPECT_EQ(manifest.fileCount, 2u);
    // This is the largest 64-bit value, which has to come through without being cut.
    EXPECT_EQ(manifest.transferSize, 18446744073709551615ull);
    ASSERT_EQ(manifest.files.size(), 2u);
    EXPECT_EQ(manifest.files[0].fileName, L"One.bin_0001");
    EXPECT_EQ(manifest.files[0].fileSize, L"100");
    EXPECT_EQ(manifest.files[1].fileName, L"Two.bin_0001");
    // An entry without FILESIZE stays in the list with an empty size.
    EXPECT_EQ(manifest.files[1].fileSize, L"");
}

TEST(UpdateManifest, CountsSaturateAndIgnoreWhatIsNotADigit) {
    EXPECT_EQ(ParseCount(L""), 0u);
    EXPECT_EQ(ParseCount(L"abc"), 0u);
    EXPECT_EQ(ParseCount(L"-5"), 0u);
    // Leading blanks are skipped and reading stops at the first character that is not a digit. In
    // "-5" the sign comes before any digit, so the result is 0.
    EXPECT_EQ(ParseCount(L"  400 bytes"), 400u);
    EXPECT_EQ(ParseCount(L"99999999999999999999999"), 18446744073709551615ull);
}

TEST(ManifestVersion, MissingComponentsReadAsZero) {
    EXPECT_EQ(ParseVersion(L"1.8.0.9"), (Version{1, 8, 0, 9}));
    EXPECT_EQ(ParseVersion(L"1.9"), (Version{1, 9, 0, 0}));
    EXPECT_EQ(ParseVersion(L""), (Version{0, 0, 0, 0}));
    // An unreadable part becomes 0 but keeps its place, so the 3 stays the third part.
    EXPECT_EQ(ParseVersion(L"2.x.3"), (Version{2, 0, 3, 0}));
    EXPECT_EQ(ParseVersion(L"1.2.3.4.5"), (Version{1, 2, 3, 4}));
    // A part too large for 32 bits stops at the maximum instead of wrapping round to a small
    // number.
    EXPECT_EQ(ParseVersion(L"99999999999.1"), (Version{4294967295u, 1, 0, 0}));
    EXPECT_EQ(CompareVersions(ParseVersion(L"1.9"), ParseVersion(L"1.9.0.0")), 0);
}

TEST(ManifestVersion, ANewerBuildIsAnUpdateANewerMinorOrMajorOnlyTheBadge) {
    struct Case {
        const wchar_t* local;
        const wchar_t* server;
        bool newer;
        bool badge;
    };
    const Case cases[] = {
        {L"1.8.0.9", L"1.8.0.10", true, false},  {L"1.8.0.9", L"1.9.0.0", false, true},
        {L"1.8.0.9", L"2.0.0.0", false, true},   {L"1.8.0.9", L"1.8.0.9", false, false},
        {L"1.8.0.9", L"1.7.9.9", false, false},  {L"1.8.0.9", L"1.8.1.0", true, false},
        {L"1.8.1.0", L"1.8.0.99", false, false}, {L"1.8", L"1.8.0.1", true, false},
        {L"1.8.0.9", L"1.8", false, false},      {L"2.0.0.0", L"1.9.9.9", false, false},
    };
    for (const Case& c : cases) {
        bool badge = false;
        EXPECT_EQ(IsNewerVersion(c.local, c.server, true, badge), c.newer) << c.local << L" -> " << c.server;
        EXPECT_EQ(badge, c.badge) << c.local << L" -> " << c.server;
    }
    bool badge = false;
    EXPECT_TRUE(IsNewerVersion(L"1.8.0.9", L"1.9.0.0", false, badge)) << "without the badge any higher part is newer";
    EXPECT_FALSE(badge);
}

TEST(UpdateDecision, TheUpdaterInstallsWhatDiffersButNeverAnOlderVersion) {
    Parsed installed(ManifestWith(L"1.8.0.9"));
    Parsed same(ManifestWith(L"1.8.0.9"));
    Parsed sameVersionOtherFiles(L"<U><VERSION>1.8.0.9</VERSION><FILELIST/></U>");
    Parsed newer(ManifestWith(L"1.8.0.10"));
    Parsed older(ManifestWith(L"1.7.9.9"));
    EXPECT_EQ(DecideUpdaterStart(&installed.root, &same.root), UpdaterStart::kClose);
    EXPECT_EQ(DecideUpdaterStart(&installed.root, &newer.root), UpdaterStart::kUpdate);
    // The version is equal but the file list is not, so the whole documents are compared and the
    // release is installed again.
    EXPECT_EQ(DecideUpdaterStart(&installed.root, &sameVersionOtherFiles.root), UpdaterStart::kUpdate);
    EXPECT_EQ(DecideUpdaterStart(&installed.root, &older.root), UpdaterStart::kClose);
    // With no installed manifest there is nothing to be older than, so any offer is taken. Without
    // a served manifest, as in the next line, there is nothing to install.
    EXPECT_EQ(DecideUpdaterStart(nullptr, &older.root), UpdaterStart::kUpdate);
    EXPECT_EQ(DecideUpdaterStart(&installed.root, nullptr), UpdaterStart::kClose);
}

}  // namespace

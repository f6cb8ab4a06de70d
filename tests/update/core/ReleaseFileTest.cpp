// Where release files come from and go: names from the manifest never leave the program folder
// nor replace the user's documents, and travel as URL segments.
#include <gtest/gtest.h>

#include "common/net/WebAddress.h"
#include "common/update/ReleaseFile.h"
#include "common/update/UpdaterAddresses.h"

using common::IsWebAddress;

namespace {

using namespace common::update;

// The plan keeps the full name for the download and only derives the install path from it:
// "Release.txt_0001" is fetched under that name into the update folder and installed as
// "Release.txt".
TEST(ReleaseFile, AnUnderscoreNamesASubfolderAndTheSuffixIsDropped) {
    const ReleaseFile text = PlanReleaseFile(L"Release.txt_0001");
    EXPECT_TRUE(text.refusal.empty());
    EXPECT_EQ(text.downloadPath, L"update\\Release.txt_0001");
    EXPECT_EQ(text.installPath, L"Release.txt");
    EXPECT_FALSE(text.updaterCopy);

    // The two underscores play different parts: the first becomes the folder separator, the last
    // starts the suffix "_0001" that is cut off.
    EXPECT_EQ(PlanReleaseFile(L"docs_Guide.txt_0001").installPath, L"docs\\Guide.txt");
}

TEST(ReleaseFile, TheUpdatersOwnCopyIsDownloadedButNotInstalled) {
    // The second spelling proves that the match ignores case, while the download path keeps the
    // letters as given.
    for (const wchar_t* name : {L"GlyphardUpdater.exe.zip", L"glyphardupdater.EXE.ZIP"}) {
        const ReleaseFile copy = PlanReleaseFile(name);
        EXPECT_TRUE(copy.refusal.empty()) << name;
        EXPECT_TRUE(copy.updaterCopy) << name;
        EXPECT_EQ(copy.downloadPath, std::wstring(L"update\\") + name);
        EXPECT_TRUE(copy.installPath.empty());
    }
}

TEST(ReleaseFile, NamesThatWouldLeaveTheFolderOrReplaceTheUsersDocumentsAreRefused) {
    const wchar_t* refused[] = {
        L"",                       L"x.txt",              L"..\\evil.txt_0001",   L"../evil.txt_0001",
        L"sub/evil.txt_0001",      L"C:evil.txt_0001",    L".._evil.txt_0001",     L"._evil.txt_0001",
        L"a__b.txt_0001",          L"_evil.txt_0001",     L"evil.txt_",            L"evil_12345",
        L"Package.dat_0001",       L"package.DAT_0001",   L"Config.cfg_0001",      L"GHlog.txt_0001",
        L"GlyphardUpdater.dat_0001", L"fonts_My.info_0001", L"docs_..__x.txt_0001", L"a_.._b.txt_0001",
        // Downloads that would land on the updater's own records in "update".
        L"GlyphardUpdater.dat",    L"updatefailure.DAT",  L"UpdateJournal.dat",    L"previous",
    };
    for (const wchar_t* name : refused) {
        const ReleaseFile file = PlanReleaseFile(name);
        EXPECT_FALSE(file.refusal.empty()) << name;
        EXPECT_TRUE(file.installPath.empty()) << name;
        EXPECT_TRUE(file.downloadPath.empty()) << name;
    }
}

TEST(ReleaseFile, TheUsersDocumentsAreKnownInAnyFolderAndCase) {
    EXPECT_TRUE(IsUserDocument(L"Package.dat"));
    EXPECT_TRUE(IsUserDocument(L"C:\\Program Files\\Glyphard\\CONFIG.CFG"));
    EXPECT_TRUE(IsUserDocument(L"lib\\x.Info"));
    // The whole last part of the path counts, not its beginning, and "info" matters only as the
    // extension.
    EXPECT_FALSE(IsUserDocument(L"Package.dat.txt"));
    EXPECT_FALSE(IsUserDocument(L"information.txt"));
}

TEST(ReleaseFile, TheAddressEncodesEachSegmentAndHasNoDoubleSlash) {
    EXPECT_EQ(ReleaseFileUrl(L"http://h:1", L"20261215", L"1.8.0.10", L"Release.txt_0001"),
              L"http://h:1/update2/20261215_1.8.0.10/Release.txt_0001");
    // Left bare, "?" or "#" would end the path and the server would see a shorter name. The
    // trailing slashes of the root are dropped before "/update2" is added.
    EXPECT_EQ(ReleaseFileUrl(L"http://h:1//", L"2026", L"1", L"a b?c#d.txt_0001"),
              L"http://h:1/update2/2026_1/a%20b%3Fc%23d.txt_0001");
    // Slashes inside the date or version become %2F, so "../x" and "1/../.." stay within one
    // segment and cannot climb out of update2. The Korean letter travels as its three UTF-8 bytes.
    EXPECT_EQ(ReleaseFileUrl(L"http://h", L"../x", L"1/../..", L"\xD55C.txt_0001"),
              L"http://h/update2/..%2Fx_1%2F..%2F../%ED%95%9C.txt_0001");
}

TEST(UpdaterAddresses, FormedFromTheValuesOrTheirDefaults) {
    const UpdaterAddresses set = FormUpdaterAddresses(L"http://127.0.0.1:9", L"http://127.0.0.1:9/update2/", L"build");
    EXPECT_EQ(set.serviceRoot, L"http://127.0.0.1:9");
    EXPECT_EQ(set.manifestUrl, L"http://127.0.0.1:9/update2/?permission=build");
    // The channel is one query value, as the main program sends it.
    EXPECT_EQ(FormUpdaterAddresses(L"http://h", L"http://h/update2/", L"all&extra=injected").manifestUrl,
              L"http://h/update2/?permission=all%26extra%3Dinjected");

    const UpdaterAddresses local = FormUpdaterAddresses(L"file:///C:/evil", L"\\\\server\\share", L"all");
    EXPECT_EQ(local.serviceRoot, L"https://service.glyphard.example");
    EXPECT_EQ(local.manifestUrl, L"https://service.glyphard.example/update2/?permission=all");
    EXPECT_TRUE(IsWebAddress(L"HTTPS://x"));
    EXPECT_FALSE(IsWebAddress(L"http:/x"));
}

}  // namespace

// Package archives downloaded from the local service and unpacked into the catalogue store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/online/OnlineTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "tests/unzip/ZipBuilder.h"
#include "common/io/FileSystem.h"
#include "Glyphard/online/PackageArchives.h"

using glyphard::library::LibraryFolders;

using glyphard::online::FontListRow;
using glyphard::online::PackageArchives;
using glyphard::online::PackageTreeItem;

using common::JoinPath;
using common::ReadWholeFile;

namespace {

// Downloads package archives into a scratch folder, unpacks them into a scratch store and checks
// the folder listings, file bytes and log lines that result. The rows say which font files are
// wanted and the tree item names the archive of each package; ZipFileDownload brings the two
// together by package name. Other tests call UnzipFile directly on archives made with ZipBuilder.
// In the store a `.ttf` is kept under the ending `.tmp`, while an `.otf` keeps its name, which is
// why the expected listings differ from the entry names.
const std::wstring kBasicGroup = L"\xAE30\xBCF8 \xC11C\xCCB4";          // 기본 서체
const std::wstring kNanumSquare = L"\xB098\xB214\xC2A4\xD018\xC5B4";     // 나눔스퀘어
const std::wstring kUnDotum = L"\xC740 \xB3CB\xC6C0";                    // 은 돋움
const std::wstring kBroken = L"\xAE68\xC9C4 \xD328\xD0A4\xC9C0";         // 깨진 패키지

class PackageArchivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
        root.MakeFolder(L"store");
        root.MakeFolder(L"downloads");
        folders.catalogueStore = root.File(L"store");
        // The download folder carries its closing backslash and the store does not, so tests can
        // append a file name to the former directly.
        folders.downloadFolder = root.File(L"downloads") + L"\\";
    }

    std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
        // The file search promises no order, so listings are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::wstring> StoreNames() { return Sorted(Names(folders.catalogueStore)); }
    static std::vector<std::wstring> Names(const std::wstring& folder) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        // A folder that cannot be searched gives an empty list, and there is no handle to close.
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

    ScratchFolder root;
    LibraryFolders folders;
    RecordingProgress progress;
};

TEST_F(PackageArchivesTest, ATickedGroupFetchesTheArchivesOfPackagesWithMissingFiles) {
    std::vector<FontListRow> rows = {
        {kBasicGroup, kNanumSquare, L"NanumSquareR.ttf"},
        {kBasicGroup, kNanumSquare, L"NanumSquareB.ttf"},
        {L"LOCAL_PACKAGE", L"Local", L"Local.ttf"},  // package files are never fetched
    };
    // The group itself has no archive, only its packages do. No row names a file of the second
    // package, so its archive must not be fetched; the listing of the download folder below shows
    // that.
    PackageTreeItem group{kBasicGroup, L"", {{kNanumSquare, L"NanumSquare.zip", {}}, {kUnDotum, L"UnDotum.zip", {}}}};

    PackageArchives archives(folders, ServiceUrl() + L"/files/");
    archives.SetProgressView(&progress);
    LogCapture log;
    ASSERT_TRUE(archives.ZipFileDownload(rows, group));

    EXPECT_EQ(StoreNames(), (std::vector<std::wstring>{L"NanumSquareB.tmp", L"NanumSquareR.tmp"}));
    std::string stored, original;
    // Only the name changes on the way into the store: the `.tmp` file has to equal the original
    // `.ttf` byte for byte.
    ReadWholeFile(JoinPath(folders.catalogueStore, L"NanumSquareR.tmp"), stored);
    ReadWholeFile(ServiceDataFile(L"files/NanumSquareR.ttf"), original);
    EXPECT_TRUE(stored == original);
    // The archive stays for the next tick; its copy named after the package is gone.
    EXPECT_EQ(Names(root.File(L"downloads")), (std::vector<std::wstring>{L"NanumSquare.zip"}));
    EXPECT_TRUE(progress.opened && progress.large && progress.reset);
    EXPECT_TRUE(log.Contains(L"\\" + kNanumSquare + L".zip unzip"));

    // Everything is stored now: nothing to fetch.
    PackageArchives again(folders, L"http://127.0.0.1:1/files/");
    // This capture shares its lines with `log` and clears them, so everything expected of `log`
    // has to be checked before this point.
    LogCapture quiet;
    EXPECT_TRUE(again.ZipFileDownload(rows, group));
    // The true result proves little, as a failed download returns true as well. A failed attempt
    // at this address would log a line with this name, so its absence is the evidence.
    EXPECT_FALSE(quiet.Contains(L"FileDownloadFromURL"));
}

// The download folder is the user's temporary folder, which every program of the user can
// write: an archive this run did not download is never unpacked. It is downloaded again, and
// when that fails nothing is unpacked.
TEST_F(PackageArchivesTest, AnArchiveLeftInTheDownloadFolderIsNotTrusted) {
    ZipBuilder planted;
    planted.Add("NanumSquareR.ttf", "planted bytes");
    // A font that the service's archive does not have: in the store it would show which of the two
    // archives was unpacked.
    planted.Add("Evil.ttf", "planted font");
    root.WriteText(L"downloads\\NanumSquare.zip", planted.Build());
    const std::vector<FontListRow> rows = {{kBasicGroup, kNanumSquare, L"NanumSquareR.ttf"}};
    const PackageTreeItem item{kNanumSquare, L"NanumSquare.zip", {}};

    PackageArchives offline(folders, L"http://127.0.0.1:1/files/");
    LogCapture log;
    // A package that cannot be fetched does not make the call fail; the log and the empty store
    // tell what happened.
    EXPECT_TRUE(offline.ZipFileDownload(rows, item));
    EXPECT_TRUE(log.Contains(L"NanumSquare.zip was not downloaded by this run"));
    EXPECT_TRUE(StoreNames().empty()) << "the planted archive was unpacked";

    PackageArchives online(folders, ServiceUrl() + L"/files/");
    EXPECT_TRUE(online.ZipFileDownload(rows, item));
    // One row asked for one font, yet both are here: a fetched archive is unpacked whole. The
    // planted extra font is missing, so the service's archive took the place of the planted one.
    EXPECT_EQ(StoreNames(), (std::vector<std::wstring>{L"NanumSquareB.tmp", L"NanumSquareR.tmp"}));
    std::string stored, original;
    ReadWholeFile(JoinPath(folders.catalogueStore, L"NanumSquareR.tmp"), stored);
    ReadWholeFile(ServiceDataFile(L"files/NanumSquareR.ttf"), original);
    EXPECT_TRUE(stored == original);
}

TEST_F(PackageArchivesTest, BrokenAndUnreachableArchivesYieldNoFonts) {
    PackageArchives archives(folders, ServiceUrl() + L"/files/");
    archives.SetTrayMode(true);
    archives.SetProgressView(&progress);
    LogCapture log;
    // This download succeeds and the unpacking fails, so the archive stays in the download folder,
    // unlike the one below that never arrived.
    EXPECT_TRUE(archives.ZipFileDownload({{L"g", kBroken, L"Missing.ttf"}}, {kBroken, L"Broken.zip", {}}));
    EXPECT_TRUE(log.Contains(L"[CPackage::UnzipFile][FAIL]"));
    EXPECT_FALSE(progress.large);  // the tray form

    PackageArchives offline(folders, L"http://127.0.0.1:1/files/");
    EXPECT_TRUE(offline.ZipFileDownload({{L"g", kUnDotum, L"UnDotum.ttf"}}, {kUnDotum, L"UnDotum.zip", {}}));
    EXPECT_TRUE(log.Contains(L"[CPackage::ZipFileDownload][FAIL]FileDownloadFromURL : http://127.0.0.1:1/files/UnDotum.zip"));
    EXPECT_TRUE(StoreNames().empty());
    EXPECT_EQ(Names(root.File(L"downloads")), (std::vector<std::wstring>{L"Broken.zip"}));  // no partial UnDotum.zip
}

// An archive larger than "ArchiveLimitMB" fails like an unreachable service: logged, no fonts,
// and no partial archive where the next tick would look for it.
TEST_F(PackageArchivesTest, AnArchiveLargerThanItsCapYieldsNothing) {
    PackageArchives archives(folders, ServiceUrl() + L"/files/");
    archives.SetArchiveSizeCap(500u << 10);  // NanumSquare.zip has 564,980 bytes
    LogCapture log;
    const std::vector<FontListRow> rows = {{kBasicGroup, kNanumSquare, L"NanumSquareR.ttf"}};
    EXPECT_TRUE(archives.ZipFileDownload(rows, {kNanumSquare, L"NanumSquare.zip", {}}));
    // The cap of 500 << 10 is 512,000 bytes, which the archive exceeds by 52,980.
    EXPECT_TRUE(log.Contains(L"NanumSquare.zip : larger than 512000 bytes"));
    EXPECT_TRUE(log.Contains(L"[CPackage::ZipFileDownload][FAIL]FileDownloadFromURL"));
    EXPECT_TRUE(StoreNames().empty());
    EXPECT_TRUE(Names(root.File(L"downloads")).empty());
}

// All an archive unpacks to is held to "ArchiveUnpackLimitMB", whatever each entry may have: an
// archive past it yields no font at all, one within it every font.
TEST_F(PackageArchivesTest, AnArchiveThatUnpacksToMoreThanTheCapYieldsNothing) {
    ZipBuilder zip;
    // Each font has 409,600 bytes. Two make 819,200 and fit into the cap of 1,048,576; only the
    // third takes the sum to 1,228,800. The empty store therefore shows that the first two are not
    // kept either.
    zip.Add("one.ttf", std::string(400u << 10, '1'));
    zip.Add("two.otf", std::string(400u << 10, '2'));
    // A folder entry adds no bytes to the sum and no file to the store.
    zip.Add("folder/", "");
    zip.Add("folder/three.ttf", std::string(400u << 10, '3'));
    root.WriteText(L"downloads\\large.zip", zip.Build());

    PackageArchives archives(folders, ServiceUrl() + L"/files/");
    archives.SetUnpackCap(1u << 20);
    LogCapture log;
    EXPECT_FALSE(archives.UnzipFile(L"large", folders.downloadFolder + L"large.zip"));
    EXPECT_TRUE(StoreNames().empty());
    EXPECT_TRUE(log.Contains(L"unpacks to 1228800 bytes, more than 1048576"));
    EXPECT_EQ(Names(root.File(L"downloads")), (std::vector<std::wstring>{L"large.zip"}));  // its copy is gone

    // The cap is inclusive: a sum exactly equal to it is unpacked.
    archives.SetUnpackCap(1228800);
    EXPECT_TRUE(archives.UnzipFile(L"large", folders.downloadFolder + L"large.zip"));
    EXPECT_EQ(StoreNames(), (std::vector<std::wstring>{L"one.tmp", L"three.tmp", L"two.otf"}));
}

TEST_F(PackageArchivesTest, HostileArchivesUnpackNothingOutsideTheStore) {
    ZipBuilder zip;
    // Only the last part of an entry's path counts, so this one lands in the store as
    // `escape.tmp`, and the next, with backslashes, as `evil.otf`.
    zip.Add("../../escape.ttf", "escaped?");
    zip.Add("..\\..\\..\\Windows\\evil.otf", "evil?");
    zip.Add("C:boot.ttf", "drive");
    zip.Add("sub/dir/", "");
    zip.Add("sub/dir/good.otf", "good");
    zip.Add("same.otf", "first");
    // Without their folders this entry and the one before have the same name in the store.
    zip.Add("other/same.otf", "second");
    ZipBuildEntry crc;
    crc.name = "crc.ttf";
    // The content is far below the entry cap, so the entry can fail only for its checksum. The
    // next one, with 50,000 bytes, is kept below the cap for the same reason.
    crc.content = std::string(5000, 'c');
    crc.crcXor = 1;
    zip.Add(crc);
    ZipBuildEntry liar;
    liar.name = "liar.ttf";
    liar.content = std::string(50000, 'l');
    // The entry states 50,000 - 40,000 = 10,000 bytes, fewer than its content has.
    liar.sizeDelta = -40000;
    zip.Add(liar);
    // 8 MiB of zeros take little room in the archive but are eight times the entry cap of 1 MiB
    // set below.
    zip.Add("bomb.ttf", std::string(8u << 20, '\0'));
    root.WriteText(L"downloads\\hostile.zip", zip.Build());

    PackageArchives archives(folders, ServiceUrl() + L"/files/");
    archives.SetEntrySizeCap(1u << 20);
    LogCapture log;
    // Bad entries are skipped one by one and the rest is still stored, so the call succeeds. An
    // archive over the total cap, by contrast, fails as a whole.
    EXPECT_TRUE(archives.UnzipFile(L"hostile", folders.downloadFolder + L"\\hostile.zip"));

    EXPECT_EQ(StoreNames(), (std::vector<std::wstring>{L"escape.tmp", L"evil.otf", L"good.otf", L"same.otf"}));
    std::string same;
    ReadWholeFile(JoinPath(folders.catalogueStore, L"same.otf"), same);
    EXPECT_EQ(same, "second");  // the later of two equal names
    // Nothing has appeared beside the two folders made in SetUp.
    EXPECT_EQ(Sorted(root.Names()), (std::vector<std::wstring>{L"downloads", L"store"}));
    EXPECT_EQ(Names(root.File(L"downloads")), (std::vector<std::wstring>{L"hostile.zip"}));
    EXPECT_TRUE(log.Contains(L"crc.ttf : CRC does not match"));
    EXPECT_TRUE(log.Contains(L"liar.ttf : entry size does not match"));
    EXPECT_TRUE(log.Contains(L"bomb.ttf : entry larger than the cap"));

    // A package name that is not a bare name never names the archive copy.
    EXPECT_FALSE(archives.UnzipFile(L"..\\..\\x", folders.downloadFolder + L"hostile.zip"));
}

}  // namespace

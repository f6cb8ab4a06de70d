// Finding the package file from what the user, a drive or another program gives.
#include <gtest/gtest.h>

#include <set>

#include "Glyphard/packages/PackagePaths.h"

namespace {

// Stands in for the disk: a path exists if it is in the set, spelled exactly so, case included.
// The probe keeps a pointer to this object, which must outlive it.
struct FakeDisk {
    std::set<std::wstring> files;
    FileProbe Probe() const {
        return [this](const std::wstring& path) { return files.count(path) != 0; };
    }
};

TEST(PackagePathsTest, DoubledBackslashesCollapseButANetworkPathKeepsItsPrefix) {
    // A run of backslashes shrinks to one, except at the very start, where two or three become the
    // two of a network path. A single trailing backslash stays.
    const struct {
        const wchar_t* given;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\\\pkg\\\\\\Package.pck", L"C:\\pkg\\Package.pck"},
        {L"\\\\server\\share\\\\pkg", L"\\\\server\\share\\pkg"},
        {L"\\\\\\server\\share", L"\\\\server\\share"},
        {L"C:\\pkg\\", L"C:\\pkg\\"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(CollapseDoubledBackslashes(c.given), c.expected) << c.given;
    EXPECT_EQ(JoinPackagePath(L"E:\\", L"license.txt"), L"E:\\license.txt");
}

TEST(PackagePathsTest, ThePackageFileIsTheGivenFileOrFoundInTheFolderOrItsPackageSubFolder) {
    FakeDisk disk;
    disk.files = {L"D:\\pkgs\\A\\Package.pck", L"D:\\pkgs\\B\\PACKAGE\\Package.pck", L"D:\\pkgs\\C\\named.pck",
                  L"D:\\Package.pck dir\\Package.pck"};
    // The file directly in the folder or in its PACKAGE sub-folder is found, but the search goes
    // no deeper: "D:\\pkgs" gives nothing although packages lie in folders below it.
    const struct {
        const wchar_t* given;
        const wchar_t* found;
    } cases[] = {
        {L"D:\\pkgs\\A", L"D:\\pkgs\\A\\Package.pck"},
        {L"D:\\pkgs\\A\\", L"D:\\pkgs\\A\\Package.pck"},
        {L"D:\\\\pkgs\\\\A\\\\Package.pck", L"D:\\pkgs\\A\\Package.pck"},
        {L"D:\\pkgs\\B", L"D:\\pkgs\\B\\PACKAGE\\Package.pck"},
        // Chosen in the file dialog under another name, or named in a folder's name: used as it is.
        {L"D:\\pkgs\\C\\named.pck", L"D:\\pkgs\\C\\named.pck"},
        {L"D:\\Package.pck dir\\Package.pck", L"D:\\Package.pck dir\\Package.pck"},
        {L"D:\\Package.pck dir", L"D:\\Package.pck dir\\Package.pck"},
        {L"D:\\pkgs\\missing\\Package.pck", L""},
        {L"D:\\pkgs", L""},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(FindPackageFile(c.given, disk.Probe()), c.found) << c.given;
    EXPECT_EQ(PackageFolderOf(L"D:\\pkgs\\B\\PACKAGE\\Package.pck"), L"D:\\pkgs\\B\\PACKAGE");
    // For a file in a drive's root the folder is the bare "E:", without a backslash.
    EXPECT_EQ(PackageFolderOf(L"E:\\package.pck"), L"E:");
}

TEST(PackagePathsTest, TheArrivingDriveIsTheLowestBitOfTheUnitMask) {
    EXPECT_EQ(DriveLetterOfUnitMask(0x1), L'A');
    // Bits 2 and 4 stand for C and E; the lower one wins. An empty mask gives 0, not a letter.
    EXPECT_EQ(DriveLetterOfUnitMask(0x4 | 0x10), L'C');
    EXPECT_EQ(DriveLetterOfUnitMask(1UL << 25), L'Z');
    EXPECT_EQ(DriveLetterOfUnitMask(0), 0);
    EXPECT_EQ(DrivePackageFile(L'E'), L"E:\\package.pck");
    // Case is ignored, but the extension must be the last one and have its dot.
    EXPECT_TRUE(HasPackageFileExtension(L"C:\\x\\Package.PCK"));
    EXPECT_FALSE(HasPackageFileExtension(L"C:\\x\\Package.pck.exe"));
    EXPECT_FALSE(HasPackageFileExtension(L"pck"));
}

}  // namespace

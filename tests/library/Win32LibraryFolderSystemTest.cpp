// The folder work of Windows against the real file system, with the all-users folder pointed at
// a throw-away folder.
#include <gtest/gtest.h>

#include <windows.h>

#include "LibraryTestSupport.h"
#include "io/FileSystem.h"
#include "library/Win32LibraryFolderSystem.h"

using glyphard::library::InitFolders;
using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;
using glyphard::library::Win32LibraryFolderSystem;

using common::FileExists;
using common::JoinPath;

using library_test::TempFolder;
using library_test::WriteFileAt;

namespace {

// Replaces just the two questions about where the folders are. The remaining work is inherited, so
// InitFolders acts on real folders, but below root_.
class FoldersBelow : public Win32LibraryFolderSystem {
public:
    // The root has to exist already, because CreateDirectoryW makes one level only. The body reads
    // root_ and not root, which has been moved from by then.
    explicit FoldersBelow(std::wstring root) : root_(std::move(root)) {
        CreateDirectoryW((root_ + L"\\temp").c_str(), nullptr);
    }
    std::wstring CommonAppData() override { return root_; }
    // The closing backslash is needed, since the download folder's name is joined to this path as
    // it stands.
    std::wstring TempFolder() override { return root_ + L"\\temp\\"; }

private:
    std::wstring root_;
};

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

bool IsFolder(const std::wstring& path) {
    DWORD attributes = Attributes(path);
    // The comparison has to come first: INVALID_FILE_ATTRIBUTES has all bits set, so a missing
    // path would otherwise pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Use it together with IsFolder, because the value for a missing path has the hidden bit set too.
// A false result does mean that the path exists.
bool IsHidden(const std::wstring& path) { return (Attributes(path) & FILE_ATTRIBUTE_HIDDEN) != 0; }

}  // namespace

TEST(Win32LibraryFolders, RealSystemNamesTheAllUsersAndTemporaryFolders) {
    Win32LibraryFolderSystem system;
    EXPECT_TRUE(IsFolder(system.CommonAppData()));
    std::wstring temp = system.TempFolder();
    // Stops the test here if the path is empty, since back() on an empty string is undefined.
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), L'\\');
}

TEST(Win32LibraryFolders, CreatesTheFoldersHiddenAndTheDownloadFolderVisible) {
    TempFolder root;
    FoldersBelow system(root.Path());
    LibraryFolders folders = InitFolders(system);
    for (const std::wstring* folder :
         {&folders.packageBase, &folders.packageStore, &folders.catalogueBase, &folders.catalogueStore}) {
        EXPECT_TRUE(IsFolder(*folder)) << folder->size();
        EXPECT_TRUE(IsHidden(*folder)) << folder->size();
    }
    EXPECT_TRUE(IsFolder(folders.downloadFolder));
    EXPECT_FALSE(IsHidden(folders.downloadFolder));
    // These two are only named in the result. The fallback store and the old catalogue's parent
    // are looked at where they exist, but a start does not create them.
    EXPECT_FALSE(IsFolder(folders.packageFallbackStore));
    EXPECT_FALSE(IsFolder(folders.oldCatalogueParent));
}

TEST(Win32LibraryFolders, MovesTheOldCatalogueStoreOnceAndRemovesGh2) {
    TempFolder root;
    FoldersBelow system(root.Path());
    // The paths are worked out without InitFolders, because the old layout has to be on disk
    // before the first start runs.
    LibraryFolders expected = MakeLibraryFolders(root.Path(), system.TempFolder());
    WriteFileAt(JoinPath(expected.oldCatalogueStore, L"kept.tmp"), "old font");
    // This file lies beside the old store, not in it. GH2 must disappear although moving the store
    // alone would leave it with content.
    WriteFileAt(JoinPath(expected.oldCatalogueParent, L"other.txt"), "x");

    LibraryFolders folders = InitFolders(system);
    EXPECT_TRUE(FileExists(JoinPath(folders.catalogueStore, L"kept.tmp")));
    EXPECT_FALSE(IsFolder(folders.oldCatalogueParent));

    // A second start finds nothing to move and keeps what is there.
    InitFolders(system);
    EXPECT_TRUE(FileExists(JoinPath(folders.catalogueStore, L"kept.tmp")));
    // A TTE folder here would mean that the old store had been moved into the new one as a
    // subfolder instead of becoming it.
    EXPECT_FALSE(IsFolder(JoinPath(folders.catalogueStore, L"TTE")));
    EXPECT_FALSE(IsFolder(folders.oldCatalogueParent));
}

// With both stores present, the files of the old one have to be moved across one level down. The
// two file names differ, so nothing is settled here about a name that occurs in both.
TEST(Win32LibraryFolders, OldStoreJoinsAnExistingStoreInsteadOfNestingInIt) {
    TempFolder root;
    FoldersBelow system(root.Path());
    LibraryFolders expected = MakeLibraryFolders(root.Path(), system.TempFolder());
    // Brings the new store into being before the start, which is what sets this case apart from
    // the plain move above.
    WriteFileAt(JoinPath(expected.catalogueStore, L"new.tmp"), "new");
    WriteFileAt(JoinPath(expected.oldCatalogueStore, L"old.tmp"), "old");

    LibraryFolders folders = InitFolders(system);
    EXPECT_TRUE(FileExists(JoinPath(folders.catalogueStore, L"new.tmp")));
    EXPECT_TRUE(FileExists(JoinPath(folders.catalogueStore, L"old.tmp")));
    EXPECT_FALSE(IsFolder(JoinPath(folders.catalogueStore, L"TTE")));
    EXPECT_FALSE(IsFolder(folders.oldCatalogueParent));
}

// The folder work of Windows against the real file system, with the all-users folder pointed at
// a throw-away folder: the rights of what is made, links planted where a library folder goes,
// and the moves and deletions that never follow a link.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/FolderLinks.h"
#include "tests/library/LibraryTestSupport.h"
#include "common/io/FileSystem.h"
#include "Glyphard/library/Win32LibraryFolderSystem.h"
#include "common/win32/FolderSecurity.h"

using glyphard::library::EnsureLibraryFolder;
using glyphard::library::InitFolders;
using glyphard::library::IsRefusedFolderPath;
using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;
using glyphard::library::PreparedFolders;
using glyphard::library::Win32LibraryFolderSystem;

using common::DeleteTreeWithoutFollowing;
using common::FileExists;
using common::FolderLook;
using common::JoinPath;
using common::LookAtFolder;
using common::MoveFilesInto;
using common::MoveFolderAside;
using common::WriteFileAtomic;

using folder_links::AccessListOf;
using folder_links::CarriesProtectedList;
using folder_links::FolderLink;
using folder_links::RunningUnderWine;

using library_test::TempFolder;
using library_test::WriteFileAt;

namespace {

// Runs the folder work on real folders by overriding only the all-users root, so the rest of
// Win32LibraryFolderSystem acts as in the program. The first group of tests lays out a root, calls
// InitFolders as a program start would, and then inspects the disk; a second call stands for the
// next start. The second group calls the folder helpers directly on small trees. Where a link is
// planted, its target holds one file, and the names in the target are compared afterwards, which
// shows both a loss and an addition.
class FoldersBelow : public Win32LibraryFolderSystem {
public:
    explicit FoldersBelow(std::wstring root) : root_(std::move(root)) {}
    std::wstring CommonAppData() override { return root_; }

private:
    std::wstring root_;
};

// For a link this gives the attributes of the link itself and not those of its target, which the
// reparse point check further down relies on.
DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

bool IsFolder(const std::wstring& path) {
    DWORD attributes = Attributes(path);
    // The first test is needed because INVALID_FILE_ATTRIBUTES has all bits set, so a missing path
    // would otherwise pass as a folder. A link to a folder also counts as one here.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Meaningful only for a path that exists, since the value for a missing path has the hidden bit
// set as well. The callers check that the folder is there first.
bool IsHidden(const std::wstring& path) { return (Attributes(path) & FILE_ATTRIBUTE_HIDDEN) != 0; }

// Turns "GH\download\" into "GH\download". Cutting a path at its last backslash to get the parent
// would otherwise give the folder itself.
std::wstring WithoutSeparator(std::wstring folder) {
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

// The names in a folder, sorted.
std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    HANDLE find = FindFirstFileW(JoinPath(folder, L"*").c_str(), &entry);
    // A missing folder gives the same empty list as an empty one, so a test that expects no names
    // must check separately that the folder exists.
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    // The system promises no order for the entries, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

void ExpectProtected(const std::wstring& folder) {
    EXPECT_TRUE(CarriesProtectedList(folder)) << testing::PrintToString(folder) << " "
                                              << testing::PrintToString(AccessListOf(folder).entries);
}

}  // namespace

TEST(Win32LibraryFolders, RealSystemNamesTheAllUsersFolder) {
    Win32LibraryFolderSystem system;
    EXPECT_TRUE(IsFolder(system.CommonAppData()));
}

TEST(Win32LibraryFolders, MakesEachFolderHiddenWithTheLibraryRightsAndTheDownloadFolderVisible) {
    TempFolder root;
    FoldersBelow system(root.Path());
    const PreparedFolders prepared = InitFolders(system);
    const LibraryFolders& folders = prepared.folders;
    EXPECT_TRUE(prepared.refused.empty());
    for (const std::wstring* folder :
         {&folders.packageBase, &folders.packageStore, &folders.catalogueBase, &folders.catalogueStore}) {
        EXPECT_TRUE(IsFolder(*folder)) << testing::PrintToString(*folder);
        EXPECT_TRUE(IsHidden(*folder)) << testing::PrintToString(*folder);
        ExpectProtected(*folder);
    }
    EXPECT_TRUE(IsFolder(folders.downloadFolder));
    EXPECT_FALSE(IsHidden(folders.downloadFolder));
    ExpectProtected(WithoutSeparator(folders.downloadFolder));
    EXPECT_EQ(folders.downloadFolder, JoinPath(folders.packageBase, L"download") + L"\\");
    // The fallback store is not made at the start, and looking for the old catalogue must not
    // leave its folder behind.
    EXPECT_FALSE(IsFolder(folders.packageFallbackStore));
    EXPECT_FALSE(IsFolder(folders.oldCatalogueParent));

    // Made later, with the same check and rights.
    ASSERT_TRUE(EnsureLibraryFolder(folders.packageFallbackStore));
    EXPECT_TRUE(IsHidden(folders.packageFallbackStore));
    ExpectProtected(folders.packageFallbackStore);
}

TEST(Win32LibraryFolders, TheDownloadFolderStartsEmpty) {
    TempFolder root;
    FoldersBelow system(root.Path());
    const LibraryFolders folders = InitFolders(system).folders;
    WriteFileAt(folders.downloadFolder + L"left.zip", "an earlier run's archive");
    // Stands for the next start of the program: the archive left by the first must go while the
    // folder itself stays.
    InitFolders(system);
    EXPECT_TRUE(IsFolder(folders.downloadFolder));
    EXPECT_EQ(NamesIn(WithoutSeparator(folders.downloadFolder)), std::vector<std::wstring>{});
}

TEST(Win32LibraryFolders, MovesTheOldCatalogueStoreOnceAndRemovesGh2) {
    TempFolder root;
    FoldersBelow system(root.Path());
    // The paths are needed before InitFolders runs, so that the old layout can be put in place for
    // it to find.
    LibraryFolders expected = MakeLibraryFolders(root.Path());
    WriteFileAt(JoinPath(expected.oldCatalogueStore, L"kept.tmp"), "old font");
    // Lies beside the old store and not in it, so it is not moved. GH2 must disappear even though
    // this file is still inside.
    WriteFileAt(JoinPath(expected.oldCatalogueParent, L"other.txt"), "x");

    LibraryFolders folders = InitFolders(system).folders;
    EXPECT_TRUE(FileExists(JoinPath(folders.catalogueStore, L"kept.tmp")));
    EXPECT_FALSE(IsFolder(folders.oldCatalogueParent));
    // The store must carry the library's rights even when its content came from the old place.
    ExpectProtected(folders.catalogueStore);

    // A second start finds nothing to move and keeps what is there.
    InitFolders(system);
    EXPECT_TRUE(FileExists(JoinPath(folders.catalogueStore, L"kept.tmp")));
    EXPECT_FALSE(IsFolder(JoinPath(folders.catalogueStore, L"TTE")));
    EXPECT_FALSE(IsFolder(folders.oldCatalogueParent));
}

TEST(Win32LibraryFolders, OldStoreJoinsAnExistingStoreInsteadOfNestingInIt) {
    TempFolder root;
    FoldersBelow system(root.Path());
    LibraryFolders expected = MakeLibraryFolders(root.Path());
    // With the new store already there, renaming the old folder cannot do the job; the files have
    // to join one by one.
    WriteFileAt(JoinPath(expected.catalogueStore, L"new.tmp"), "new");
    WriteFileAt(JoinPath(expected.oldCatalogueStore, L"old.tmp"), "old");

    LibraryFolders folders = InitFolders(system).folders;
    EXPECT_TRUE(FileExists(JoinPath(folders.catalogueStore, L"new.tmp")));
    EXPECT_TRUE(FileExists(JoinPath(folders.catalogueStore, L"old.tmp")));
    // A TTE folder here would mean that the old store was moved in whole, with its fonts one level
    // too deep.
    EXPECT_FALSE(IsFolder(JoinPath(folders.catalogueStore, L"TTE")));
    EXPECT_FALSE(IsFolder(folders.oldCatalogueParent));
}

// A link planted where a library folder goes, to a folder of someone else's with a file in it:
// the start refuses it, the target keeps its file and receives nothing, and nothing written
// later through the library's paths reaches it.
TEST(Win32LibraryFolders, ALinkAtALibraryFolderReceivesNothingAndLosesNothing) {
    struct Case {
        const char* name;
        // A function and not a path, because each case gets its own root and the path is known
        // only then.
        std::function<std::wstring(const LibraryFolders&)> at;
    };
    const Case cases[] = {
        {"package base", [](const LibraryFolders& f) { return f.packageBase; }},
        {"package store", [](const LibraryFolders& f) { return f.packageStore; }},
        {"fallback store", [](const LibraryFolders& f) { return f.packageFallbackStore; }},
        {"download folder", [](const LibraryFolders& f) { return WithoutSeparator(f.downloadFolder); }},
        {"catalogue base", [](const LibraryFolders& f) { return f.catalogueBase; }},
        {"catalogue store", [](const LibraryFolders& f) { return f.catalogueStore; }},
        {"old catalogue parent", [](const LibraryFolders& f) { return f.oldCatalogueParent; }},
        {"old catalogue store", [](const LibraryFolders& f) { return f.oldCatalogueStore; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const std::wstring data = root.File(L"data");
        // A sibling of the data folder, so no library path leads here except through the link.
        const std::wstring target = root.File(L"target");
        WriteFileAt(JoinPath(target, L"theirs.ttf"), "someone else's");
        root.MakeFolder(L"data");
        FoldersBelow system(data);
        const LibraryFolders expected = MakeLibraryFolders(data);
        const std::wstring link = c.at(expected);
        // The parents of the link, as an earlier start made them.
        for (std::wstring parent = link.substr(0, link.rfind(L'\\')); parent.size() > data.size();
             parent = parent.substr(0, parent.rfind(L'\\'))) {
            // For a link at data\GH\TTE this writes data\GH\x, which also creates GH, and stops at
            // data. A link directly below data needs no parent, so the loop does not run.
            WriteFileAt(JoinPath(parent, L"x"), "");
        }
        FolderLink planted(link, target);
        ASSERT_TRUE(planted.Made());

        const PreparedFolders prepared = InitFolders(system);
        // One link gives one entry: with the package base refused, the store and download folder
        // below it are not listed as well.
        ASSERT_EQ(prepared.refused.size(), 1u);
        EXPECT_EQ(prepared.refused[0].path, link);
        EXPECT_EQ(prepared.refused[0].look, FolderLook::kLink);
        const LibraryFolders& folders = prepared.folders;
        // An empty movedTo means that the link could not be moved aside, so it must still be found
        // at its old place. Otherwise it now lies under another name.
        if (prepared.refused[0].movedTo.empty()) {
            EXPECT_NE(Attributes(link) & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << "the link stays where it was";
        }
        // What the program writes goes through these paths (an installation makes the fallback
        // store first): none of it reaches the target.
        EnsureLibraryFolder(folders.packageFallbackStore);
        // The results of these writes are ignored on purpose: one may fail where its folder was
        // refused, and only the content of the target counts.
        for (const std::wstring* folder : {&folders.packageBase, &folders.packageStore, &folders.packageFallbackStore,
                                           &folders.catalogueBase, &folders.catalogueStore}) {
            WriteFileAtomic(JoinPath(*folder, L"ours.ttf"), "ours");
        }
        WriteFileAtomic(folders.downloadFolder + L"ours.zip", "ours");
        EXPECT_EQ(NamesIn(target), std::vector<std::wstring>{L"theirs.ttf"});
    }
}

TEST(Win32FolderSecurity, LooksWithoutFollowingALink) {
    TempFolder root;
    WriteFileAt(root.File(L"folder\\file.ttf"), "font");
    root.MakeFolder(L"target");
    FolderLink planted(root.File(L"link"), root.File(L"target"));
    ASSERT_TRUE(planted.Made());
    EXPECT_EQ(LookAtFolder(root.File(L"missing")), FolderLook::kMissing);
    // A missing parent gives a different system error from a missing last part, but both must read
    // as missing.
    EXPECT_EQ(LookAtFolder(root.File(L"missing\\below")), FolderLook::kMissing);
    EXPECT_EQ(LookAtFolder(root.File(L"folder")), FolderLook::kTrusted);  // made by this program's user
    EXPECT_EQ(LookAtFolder(root.File(L"folder\\file.ttf")), FolderLook::kNotFolder);
    // The target is an ordinary folder made by the same user, so following the link would give the
    // same answer as for the plain folder above.
    EXPECT_EQ(LookAtFolder(root.File(L"link")), FolderLook::kLink);
    // The bar character is not allowed in a Windows path, so the look fails for a reason other
    // than absence. Such a failure must not pass for a missing folder.
    EXPECT_EQ(LookAtFolder(L"|refused|" + root.File(L"folder")), FolderLook::kUnreadable);
}

TEST(Win32FolderSecurity, AFolderIsMovedAsideUnderAFreeNameButALinkOnlyWhereTheSystemMovesTheLinkItself) {
    TempFolder root;
    WriteFileAt(root.File(L"GH\\kept.ttf"), "font");
    // Takes the first name that would be tried, so the move has to go on to the next one, which
    // ends in -2.
    root.MakeFolder(L"GH.refused");
    std::wstring movedTo;
    ASSERT_TRUE(MoveFolderAside(root.File(L"GH"), movedTo));
    EXPECT_EQ(movedTo, root.File(L"GH.refused-2"));
    EXPECT_TRUE(FileExists(root.File(L"GH.refused-2\\kept.ttf")));
    EXPECT_FALSE(IsFolder(root.File(L"GH")));

    WriteFileAt(root.File(L"target\\theirs.ttf"), "theirs");
    FolderLink planted(root.File(L"link"), root.File(L"target"));
    ASSERT_TRUE(planted.Made());
    // Still holds the name from the first move.
    movedTo.clear();
    const bool moved = MoveFolderAside(root.File(L"link"), movedTo);
    // Wine opens a link's target whatever the flags: renaming through it would move the target.
    EXPECT_EQ(moved, !RunningUnderWine());
    EXPECT_TRUE(FileExists(root.File(L"target\\theirs.ttf"))) << "the target stays where it is";
}

TEST(Win32FolderSecurity, DeletionRemovesATreeButNeverWhatALinkInsideItLeadsTo) {
    TempFolder root;
    WriteFileAt(root.File(L"target\\theirs.ttf"), "theirs");
    WriteFileAt(root.File(L"tree\\a.ttf"));
    WriteFileAt(root.File(L"tree\\deep\\deeper\\b.ttf"));
    // Windows does not delete a read-only file until that attribute is cleared, so a plain delete
    // of each file would leave this one behind.
    SetFileAttributesW(root.File(L"tree\\a.ttf").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    FolderLink inside(root.File(L"tree\\deep\\link"), root.File(L"target"));
    // The second link is itself the path handed over for deletion, while the first is met on the
    // way down.
    FolderLink top(root.File(L"toplink"), root.File(L"target"));
    ASSERT_TRUE(inside.Made() && top.Made());

    const bool gone = DeleteTreeWithoutFollowing(root.File(L"tree"));
    EXPECT_EQ(NamesIn(root.File(L"target")), std::vector<std::wstring>{L"theirs.ttf"});
    EXPECT_FALSE(FileExists(root.File(L"tree\\a.ttf")));
    EXPECT_FALSE(FileExists(root.File(L"tree\\deep\\deeper\\b.ttf")));
    if (RunningUnderWine()) {
        // A link Wine cannot remove as a link stays, and with it the folders that hold it.
        EXPECT_FALSE(gone);
        // Only the link is left: failing on one entry must not stop the deletion of its
        // neighbours, here the folder deeper.
        EXPECT_EQ(NamesIn(root.File(L"tree\\deep")), std::vector<std::wstring>{L"link"});
    } else {
        EXPECT_TRUE(gone);
    }
    DeleteTreeWithoutFollowing(root.File(L"toplink"));
    EXPECT_EQ(NamesIn(root.File(L"target")), std::vector<std::wstring>{L"theirs.ttf"});
    // Nothing to delete counts as success, so a caller need not look first.
    EXPECT_TRUE(DeleteTreeWithoutFollowing(root.File(L"missing")));
}

TEST(Win32FolderSecurity, OnlyPlainFilesMoveIntoTheNewStore) {
    TempFolder root;
    WriteFileAt(root.File(L"old\\a.tmp"), "a");
    // The same name in both folders: the incoming file replaces the one already there, as the
    // bytes read back below show.
    WriteFileAt(root.File(L"new\\a.tmp"), "older copy");
    WriteFileAt(root.File(L"old\\b.tmp"), "b");
    EXPECT_TRUE(MoveFilesInto(root.File(L"old"), root.File(L"new")));
    // The extra parentheses keep the comma in the list from splitting the macro's arguments.
    EXPECT_EQ(NamesIn(root.File(L"new")), (std::vector<std::wstring>{L"a.tmp", L"b.tmp"}));
    std::string bytes;
    ASSERT_TRUE(common::ReadWholeFile(root.File(L"new\\a.tmp"), bytes));
    EXPECT_EQ(bytes, "a");

    WriteFileAt(root.File(L"target\\theirs.ttf"), "theirs");
    WriteFileAt(root.File(L"old\\sub\\c.tmp"));
    FolderLink planted(root.File(L"old\\link"), root.File(L"target"));
    ASSERT_TRUE(planted.Made());
    // False reports that something stayed behind, here a subfolder and a link. Neither is moved or
    // entered, so c.tmp stays in old\sub.
    EXPECT_FALSE(MoveFilesInto(root.File(L"old"), root.File(L"new")));
    EXPECT_EQ(NamesIn(root.File(L"old")), (std::vector<std::wstring>{L"link", L"sub"}));
    EXPECT_EQ(NamesIn(root.File(L"target")), std::vector<std::wstring>{L"theirs.ttf"});
}

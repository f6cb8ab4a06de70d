// The order of folder work at start, against a recording folder system.
#include <gtest/gtest.h>

#include <set>

#include "library/LibraryFolderSetup.h"

using glyphard::library::ILibraryFolderSystem;
using glyphard::library::InitFolders;
using glyphard::library::LibraryFolders;

namespace {

// Keeps folders as exact strings and notes the calls that change something, in order. Queries are
// not noted. Changes stay in the set, so a second InitFolders on the same object sees what the
// first one left.
class RecordingFolders : public ILibraryFolderSystem {
public:
    std::set<std::wstring> existing;
    bool moveSucceeds = true;
    std::vector<std::wstring> calls;

    std::wstring CommonAppData() override { return L"D"; }
    std::wstring TempFolder() override { return L"T\\"; }
    bool FolderExists(const std::wstring& path) override { return existing.count(path) != 0; }
    bool CreateFolder(const std::wstring& path, bool hidden) override {
        calls.push_back((hidden ? L"create hidden " : L"create ") + path);
        existing.insert(path);
        return true;
    }
    bool MoveFolder(const std::wstring& from, const std::wstring& to) override {
        // Noted before the outcome is decided, so a failed move appears in the list too.
        calls.push_back(L"move " + from + L" -> " + to);
        if (!moveSucceeds) return false;
        existing.erase(from);
        existing.insert(to);
        return true;
    }
    bool DeleteFolder(const std::wstring& path) override {
        calls.push_back(L"delete " + path);
        existing.erase(path);
        return true;
    }
};

}  // namespace

TEST(LibraryFolderSetup, CreatesTheFoldersHiddenExceptTheDownloadFolder) {
    RecordingFolders system;
    LibraryFolders folders = InitFolders(system);
    // The whole list is compared, so the order counts as well: a base folder comes before the
    // store inside it.
    EXPECT_EQ(system.calls, (std::vector<std::wstring>{
                                L"create hidden " + folders.packageBase,
                                L"create hidden " + folders.packageStore,
                                L"create hidden " + folders.catalogueBase,
                                L"create hidden " + folders.catalogueStore,
                                L"create T\\Hanvara\\",
                            }));
}

TEST(LibraryFolderSetup, MovesTheOldCatalogueStoreOnceAndRemovesItsParent) {
    RecordingFolders system;
    system.existing = {L"D\\GH2", L"D\\GH2\\TTE"};
    LibraryFolders folders = InitFolders(system);
    // On a fresh start the call at index 3 creates the catalogue store. Here the move takes that
    // place.
    EXPECT_EQ(system.calls[3], L"move D\\GH2\\TTE -> " + folders.catalogueStore);
    EXPECT_EQ(system.calls[4], L"delete D\\GH2");
    EXPECT_EQ(system.calls.size(), 6u);  // the store arrived by the move and is not created

    system.calls.clear();
    InitFolders(system);
    // rfind from position 0 can match only at the start, so this tests the verb and not a folder
    // name that contains it.
    for (const std::wstring& call : system.calls) EXPECT_EQ(call.rfind(L"move", 0), std::wstring::npos) << call;
}

TEST(LibraryFolderSetup, FailedMoveKeepsTheOldFolder) {
    RecordingFolders system;
    system.existing = {L"D\\GH2", L"D\\GH2\\TTE"};
    system.moveSucceeds = false;
    LibraryFolders folders = InitFolders(system);
    // Deleting the parent after a failed move would lose the fonts still in it.
    for (const std::wstring& call : system.calls) EXPECT_EQ(call.rfind(L"delete", 0), std::wstring::npos) << call;
    EXPECT_TRUE(system.FolderExists(L"D\\GH2\\TTE"));
    // The start goes on with a new store even though the old one could not be moved.
    EXPECT_TRUE(system.FolderExists(folders.catalogueStore));
}

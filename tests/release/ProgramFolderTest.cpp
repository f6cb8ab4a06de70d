// The installer's program folder under Wine: a folder chosen for the programs is made with the
// library folders' rights, and one a standard user controls or one holding other files is
// refused without a change.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/FolderLinks.h"
#include "installer/ProgramFolder.h"
#include "tests/support/ScratchFolder.h"
#include "common/io/FileSystem.h"

using folder_links::AccessListOf;
using folder_links::CarriesProtectedList;
using folder_links::FolderLink;

namespace {

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

TEST(ProgramFolder, ANewFolderIsMadeWithTheLibraryRightsAndTheFoldersAboveAsTheyCome) {
    ScratchFolder root;
    const std::wstring folder = root.File(L"Apps\\Glyphard");
    EXPECT_EQ(PrepareProgramFolder(folder, false), ProgramFolderState::kReady);
    EXPECT_FALSE(IsFolder(root.File(L"Apps"))) << "the check changes nothing";

    ASSERT_EQ(PrepareProgramFolder(folder + L"\\", true), ProgramFolderState::kReady);
    ASSERT_TRUE(IsFolder(folder));
    EXPECT_TRUE(CarriesProtectedList(folder)) << testing::PrintToString(AccessListOf(folder).entries);
    EXPECT_FALSE(CarriesProtectedList(root.File(L"Apps")));
}

TEST(ProgramFolder, AnEmptyFolderOrAnEarlierInstallationIsTakenAndProtected) {
    ScratchFolder root;
    root.MakeFolder(L"empty");
    root.MakeFolder(L"earlier");
    root.WriteText(L"earlier\\Glyphard.exe", "MZ");
    root.WriteText(L"earlier\\Package.dat", "library");
    // What an uninstallation that kept the library leaves.
    root.MakeFolder(L"kept");
    root.MakeFolder(L"kept\\images");
    root.WriteText(L"kept\\Package.dat", "library");
    root.WriteText(L"kept\\demo.info", "catalogue");
    for (const wchar_t* name : {L"empty", L"earlier", L"kept"}) {
        const std::wstring folder = root.File(name);
        EXPECT_EQ(PrepareProgramFolder(folder, false), ProgramFolderState::kReady) << name;
        EXPECT_FALSE(CarriesProtectedList(folder)) << name;
        EXPECT_EQ(PrepareProgramFolder(folder, true), ProgramFolderState::kReady) << name;
        // Wine 8 takes the access list a folder is made with (as mode bits) and ignores one set
        // on an existing folder; Windows keeps it.
        if (!folder_links::RunningUnderWine()) {
            EXPECT_TRUE(CarriesProtectedList(folder)) << name;
        }
    }
    EXPECT_TRUE(root.Exists(L"earlier\\Package.dat"));
}

TEST(ProgramFolder, ALinkAFileOrAFolderOfOtherFilesIsRefusedUnchanged) {
    ScratchFolder root;
    root.MakeFolder(L"target");
    root.MakeFolder(L"others");
    root.WriteText(L"target\\theirs.txt", "theirs");
    root.WriteText(L"others\\Tool.exe", "MZ");
    root.WriteText(L"file", "not a folder");
    FolderLink link(root.File(L"link"), root.File(L"target"));
    ASSERT_TRUE(link.Made());
    struct Case {
        const wchar_t* name;
        ProgramFolderState state;
    };
    for (const Case& c : {Case{L"link", ProgramFolderState::kRefused}, Case{L"file", ProgramFolderState::kRefused},
                          Case{L"others", ProgramFolderState::kHoldsOtherFiles}}) {
        for (bool make : {false, true}) {
            EXPECT_EQ(PrepareProgramFolder(root.File(c.name), make), c.state) << c.name << " " << make;
        }
    }
    EXPECT_FALSE(CarriesProtectedList(root.File(L"others")));
    EXPECT_FALSE(CarriesProtectedList(root.File(L"target")));
    std::vector<std::wstring> names = root.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"file", L"link", L"others", L"target"}));
    EXPECT_TRUE(root.Exists(L"target\\theirs.txt"));
}

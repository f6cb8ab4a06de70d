// The folder work at start, against a folder system that records its calls: what is made, what
// is refused and what is never looked at or written through.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/library/LibraryTestSupport.h"
#include "Glyphard/library/LibraryFolderSetup.h"
#include "Glyphard/library/RefusedFoldersNotice.h"

using glyphard::library::CreateMissingLibraryFolders;
using glyphard::library::EnsureLibraryFolder;
using glyphard::library::ILibraryFolderSystem;
using glyphard::library::InitFolders;
using glyphard::library::IsRefusedFolderPath;
using glyphard::library::LibraryFolders;
using glyphard::library::MakeLibraryFolders;
using glyphard::library::PreparedFolders;
using glyphard::library::RefusedFolder;
using glyphard::library::RefusedFolderPath;
using glyphard::library::RefusedFoldersNotice;

using common::FolderLook;

using library_test::LogCapture;

namespace {

class RecordingFolders : public ILibraryFolderSystem {
public:
    std::map<std::wstring, FolderLook> looks;  // a path not listed is missing
    // Something is planted at the path between the look and the creation.
    std::map<std::wstring, FolderLook> plantedOnCreate;
    bool moveAsideWorks = true;
    bool moveFilesEmpties = true;
    std::vector<std::wstring> calls;

    std::wstring CommonAppData() override { return L"D"; }
    FolderLook LookAt(const std::wstring& path) override {
        calls.push_back(L"look " + path);
        auto found = looks.find(path);
        return found == looks.end() ? FolderLook::kMissing : found->second;
    }
    bool CreateFolder(const std::wstring& path, bool hidden) override {
        calls.push_back((hidden ? L"create hidden " : L"create ") + path);
        if (auto planted = plantedOnCreate.find(path); planted != plantedOnCreate.end()) {
            looks[path] = planted->second;
            plantedOnCreate.erase(planted);
            return false;
        }
        if (looks.count(path) != 0) return false;
        looks[path] = FolderLook::kTrusted;
        return true;
    }
    bool Protect(const std::wstring& path) override {
        calls.push_back(L"protect " + path);
        return true;
    }
    bool MoveAside(const std::wstring& path, std::wstring& movedTo) override {
        calls.push_back(L"aside " + path);
        if (!moveAsideWorks) return false;
        movedTo = path + L".refused";
        looks[movedTo] = looks[path];
        looks.erase(path);
        return true;
    }
    bool MoveFilesInto(const std::wstring& from, const std::wstring& to) override {
        calls.push_back(L"move " + from + L" -> " + to);
        return moveFilesEmpties;
    }
    bool DeleteTree(const std::wstring& path) override {
        calls.push_back(L"delete " + path);
        for (auto it = looks.begin(); it != looks.end();) {
            it = it->first == path || it->first.rfind(path + L"\\", 0) == 0 ? looks.erase(it) : std::next(it);
        }
        return true;
    }

    // Calls that reach a path inside `folder` (not the folder itself).
    std::vector<std::wstring> CallsBelow(const std::wstring& folder) const {
        std::vector<std::wstring> below;
        for (const std::wstring& call : calls) {
            if (call.find(L" " + folder + L"\\") != std::wstring::npos) below.push_back(call);
        }
        return below;
    }
    std::vector<std::wstring> CallsOn(const std::wstring& path) const {
        std::vector<std::wstring> on;
        for (const std::wstring& call : calls) {
            if (call.size() > path.size() && call.compare(call.size() - path.size(), path.size(), path) == 0 &&
                call[call.size() - path.size() - 1] == L' ') {
                on.push_back(call);
            }
        }
        return on;
    }
};

const LibraryFolders kFolders = MakeLibraryFolders(L"D");
const std::wstring kDownload = L"D\\GH\\download";

// The folders the start secures, with the paths it looks at and the LibraryFolders fields each
// one stands for (itself and what lies below it).
struct FolderCase {
    const char* name;
    std::wstring looked;
    std::vector<std::wstring LibraryFolders::*> refusedFields;
    bool madeAtStart;
};

const std::vector<FolderCase>& FolderCases() {
    static const std::vector<FolderCase> cases = {
        {"package base", kFolders.packageBase,
         {&LibraryFolders::packageBase, &LibraryFolders::packageStore, &LibraryFolders::packageFallbackStore,
          &LibraryFolders::downloadFolder},
         true},
        {"package store", kFolders.packageStore, {&LibraryFolders::packageStore}, true},
        {"fallback store", kFolders.packageFallbackStore, {&LibraryFolders::packageFallbackStore}, false},
        {"download folder", kDownload, {&LibraryFolders::downloadFolder}, true},
        {"catalogue base", kFolders.catalogueBase, {&LibraryFolders::catalogueBase, &LibraryFolders::catalogueStore},
         true},
        {"catalogue store", kFolders.catalogueStore, {&LibraryFolders::catalogueStore}, true},
    };
    return cases;
}

bool Listed(const std::vector<std::wstring LibraryFolders::*>& fields, std::wstring LibraryFolders::*field) {
    for (auto listed : fields)
        if (listed == field) return true;
    return false;
}

constexpr std::wstring LibraryFolders::*kAllFields[] = {
    &LibraryFolders::packageBase,    &LibraryFolders::packageStore,   &LibraryFolders::packageFallbackStore,
    &LibraryFolders::catalogueBase,  &LibraryFolders::catalogueStore, &LibraryFolders::oldCatalogueParent,
    &LibraryFolders::oldCatalogueStore, &LibraryFolders::downloadFolder,
};

}  // namespace

TEST(LibraryFolderSetup, FirstStartMakesEveryFolderButTheFallbackStore) {
    RecordingFolders system;
    const PreparedFolders prepared = InitFolders(system);
    const LibraryFolders& folders = prepared.folders;
    EXPECT_TRUE(prepared.refused.empty());
    for (auto field : kAllFields) EXPECT_EQ(folders.*field, kFolders.*field);
    std::vector<std::wstring> made;
    for (const std::wstring& call : system.calls)
        if (call.rfind(L"create", 0) == 0) made.push_back(call);
    EXPECT_EQ(made, (std::vector<std::wstring>{
                        L"create hidden " + kFolders.packageBase,
                        L"create hidden " + kFolders.packageStore,
                        L"create " + kDownload,  // the download folder is not hidden
                        L"create hidden " + kFolders.catalogueBase,
                        L"create hidden " + kFolders.catalogueStore,
                    }));
    EXPECT_EQ(folders.downloadFolder, kDownload + L"\\");
}

TEST(LibraryFolderSetup, TrustedFoldersAreKeptAndGivenTheLibraryRights) {
    RecordingFolders system;
    for (const FolderCase& folder : FolderCases()) system.looks[folder.looked] = FolderLook::kTrusted;
    const PreparedFolders prepared = InitFolders(system);
    EXPECT_TRUE(prepared.refused.empty());
    for (const FolderCase& folder : FolderCases()) {
        if (folder.looked == kDownload) continue;
        const std::vector<std::wstring> calls = system.CallsOn(folder.looked);
        EXPECT_NE(std::find(calls.begin(), calls.end(), L"protect " + folder.looked), calls.end()) << folder.name;
    }
    // An earlier run's downloads are dropped, the folder made afresh.
    EXPECT_EQ(system.CallsOn(kDownload), (std::vector<std::wstring>{L"look " + kDownload, L"delete " + kDownload,
                                                                    L"look " + kDownload, L"create " + kDownload}));
}

TEST(LibraryFolderSetup, ARefusedFolderThatCannotMoveIsNeverLookedIntoNorWrittenThrough) {
    for (const FolderCase& folder : FolderCases()) {
        for (FolderLook look : {FolderLook::kLink, FolderLook::kForeignOwner, FolderLook::kNotFolder,
                                FolderLook::kUnreadable}) {
            SCOPED_TRACE(std::string(folder.name) + " look " + std::to_string(static_cast<int>(look)));
            RecordingFolders system;
            system.looks[folder.looked] = look;
            system.moveAsideWorks = false;
            LogCapture log;
            const PreparedFolders prepared = InitFolders(system);

            ASSERT_EQ(prepared.refused, (std::vector<RefusedFolder>{{folder.looked, look, {}}}));
            EXPECT_EQ(system.CallsOn(folder.looked),
                      (std::vector<std::wstring>{L"look " + folder.looked, L"aside " + folder.looked}));
            EXPECT_EQ(system.CallsBelow(folder.looked), std::vector<std::wstring>{});
            for (auto field : kAllFields) {
                if (Listed(folder.refusedFields, field)) {
                    EXPECT_TRUE(IsRefusedFolderPath(prepared.folders.*field)) << prepared.folders.*field;
                    EXPECT_EQ(prepared.folders.*field, RefusedFolderPath(kFolders.*field));
                } else {
                    EXPECT_EQ(prepared.folders.*field, kFolders.*field);
                }
            }
            EXPECT_TRUE(log.Contains(L"[CPackage::InitFolders] " + folder.looked + L" : refused library folder (" +
                                     (look == FolderLook::kLink           ? L"a link"
                                      : look == FolderLook::kForeignOwner ? L"owned by another user"
                                      : look == FolderLook::kNotFolder    ? L"not a folder"
                                                                          : L"unreadable") +
                                     L"), not used"));
        }
    }
}

TEST(LibraryFolderSetup, ARefusedFolderIsMovedAsideAndMadeAgain) {
    for (const FolderCase& folder : FolderCases()) {
        SCOPED_TRACE(folder.name);
        RecordingFolders system;
        system.looks[folder.looked] = FolderLook::kLink;
        const PreparedFolders prepared = InitFolders(system);

        ASSERT_EQ(prepared.refused,
                  (std::vector<RefusedFolder>{{folder.looked, FolderLook::kLink, folder.looked + L".refused"}}));
        for (auto field : kAllFields) EXPECT_EQ(prepared.folders.*field, kFolders.*field);
        std::vector<std::wstring> expected = {L"look " + folder.looked, L"aside " + folder.looked};
        if (folder.madeAtStart) {
            expected.push_back(L"look " + folder.looked);
            expected.push_back((folder.looked == kDownload ? L"create " : L"create hidden ") + folder.looked);
        }
        EXPECT_EQ(system.CallsOn(folder.looked), expected);
        EXPECT_EQ(system.looks[folder.looked + L".refused"], FolderLook::kLink) << "the link is kept as it was";
    }
}

TEST(LibraryFolderSetup, SomethingPlantedBetweenTheLookAndTheCreationIsRefused) {
    RecordingFolders system;
    system.plantedOnCreate[kFolders.catalogueBase] = FolderLook::kLink;
    system.moveAsideWorks = false;
    const PreparedFolders prepared = InitFolders(system);
    EXPECT_EQ(prepared.refused, (std::vector<RefusedFolder>{{kFolders.catalogueBase, FolderLook::kLink, {}}}));
    EXPECT_TRUE(IsRefusedFolderPath(prepared.folders.catalogueBase));
    EXPECT_TRUE(IsRefusedFolderPath(prepared.folders.catalogueStore));
    EXPECT_EQ(system.CallsBelow(kFolders.catalogueBase), std::vector<std::wstring>{});
}

TEST(LibraryFolderSetup, OldCatalogueStoreMovesInOnceAndItsParentGoes) {
    RecordingFolders system;
    system.looks = {{L"D\\GH2", FolderLook::kTrusted}, {L"D\\GH2\\TTE", FolderLook::kTrusted}};
    InitFolders(system);
    EXPECT_EQ(system.CallsOn(L"D\\GH2"), (std::vector<std::wstring>{L"look D\\GH2", L"delete D\\GH2"}));
    const auto moved = std::find(system.calls.begin(), system.calls.end(),
                                 L"move D\\GH2\\TTE -> " + kFolders.catalogueStore);
    ASSERT_NE(moved, system.calls.end());
    EXPECT_LT(std::find(system.calls.begin(), system.calls.end(), L"create hidden " + kFolders.catalogueStore), moved)
        << "the store is made, with the library's rights, before the files arrive";

    system.calls.clear();
    InitFolders(system);
    EXPECT_EQ(system.CallsOn(L"D\\GH2"), std::vector<std::wstring>{L"look D\\GH2"});
}

TEST(LibraryFolderSetup, OldCatalogueStoreIsLeftAloneUnlessAllOfItIsOurs) {
    struct Case {
        const char* name;
        std::map<std::wstring, FolderLook> looks;
        bool moveFilesEmpties;
        std::vector<RefusedFolder> refused;
    };
    const Case cases[] = {
        {"files that did not move", {{L"D\\GH2", FolderLook::kTrusted}, {L"D\\GH2\\TTE", FolderLook::kTrusted}}, false, {}},
        {"GH2 is a link", {{L"D\\GH2", FolderLook::kLink}, {L"D\\GH2\\TTE", FolderLook::kTrusted}}, true,
         {{L"D\\GH2", FolderLook::kLink, {}}}},
        {"its store is a link", {{L"D\\GH2", FolderLook::kTrusted}, {L"D\\GH2\\TTE", FolderLook::kLink}}, true,
         {{L"D\\GH2\\TTE", FolderLook::kLink, {}}}},
        {"its store has another owner", {{L"D\\GH2", FolderLook::kTrusted}, {L"D\\GH2\\TTE", FolderLook::kForeignOwner}},
         true, {{L"D\\GH2\\TTE", FolderLook::kForeignOwner, {}}}},
        {"the new store is refused",
         {{L"D\\GH2", FolderLook::kTrusted}, {L"D\\GH2\\TTE", FolderLook::kTrusted},
          {kFolders.catalogueStore, FolderLook::kLink}},
         true, {{kFolders.catalogueStore, FolderLook::kLink, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFolders system;
        system.looks = c.looks;
        system.moveFilesEmpties = c.moveFilesEmpties;
        system.moveAsideWorks = false;
        const PreparedFolders prepared = InitFolders(system);
        EXPECT_EQ(prepared.refused, c.refused);
        for (const std::wstring& call : system.calls) {
            EXPECT_NE(call.rfind(L"delete D\\GH2", 0), 0u) << call;
            EXPECT_NE(call.rfind(L"aside D\\GH2", 0), 0u) << call;
        }
    }
}

TEST(LibraryFolderSetup, FolderMadeLaterIsCheckedFirst) {
    const std::wstring fonts = kFolders.packageFallbackStore;
    struct Case {
        const char* name;
        std::wstring path;
        std::map<std::wstring, FolderLook> looks;
        bool usable;
        std::vector<std::wstring> calls;
    };
    const Case cases[] = {
        {"missing", fonts, {}, true, {L"look " + fonts, L"create hidden " + fonts}},
        {"ours", fonts, {{fonts, FolderLook::kTrusted}}, true, {L"look " + fonts, L"protect " + fonts}},
        {"a link", fonts, {{fonts, FolderLook::kLink}}, false, {L"look " + fonts}},
        {"another owner's", fonts, {{fonts, FolderLook::kForeignOwner}}, false, {L"look " + fonts}},
        {"refused at start", RefusedFolderPath(fonts), {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFolders system;
        system.looks = c.looks;
        LogCapture log;
        EXPECT_EQ(EnsureLibraryFolder(system, c.path, true), c.usable);
        EXPECT_EQ(system.calls, c.calls);
        EXPECT_EQ(log.Lines().empty(), c.usable);
    }
}

TEST(LibraryFolderSetup, InstallerMakesOnlyMissingFoldersAndNothingInsideAnUntrustedOne) {
    RecordingFolders system;
    system.looks[kFolders.packageBase] = FolderLook::kTrusted;
    system.looks[kFolders.packageStore] = FolderLook::kForeignOwner;
    system.looks[kFolders.catalogueBase] = FolderLook::kLink;
    CreateMissingLibraryFolders(system);
    EXPECT_EQ(system.calls, (std::vector<std::wstring>{
                                L"look " + kFolders.packageBase,
                                L"look " + kFolders.packageStore,
                                L"look " + kDownload,
                                L"create " + kDownload,
                                L"look " + kFolders.catalogueBase,
                            }));

    RecordingFolders fresh;
    CreateMissingLibraryFolders(fresh);
    for (const std::wstring& path : {kFolders.packageBase, kFolders.packageStore, kDownload, kFolders.catalogueBase,
                                     kFolders.catalogueStore}) {
        EXPECT_EQ(fresh.looks[path], FolderLook::kTrusted) << path;
    }
    EXPECT_EQ(fresh.looks.count(kFolders.packageFallbackStore), 0u);
}

TEST(LibraryFolderSetup, TheUserIsToldEveryRefusedFolderAndWhatWasDone) {
    EXPECT_EQ(RefusedFoldersNotice({}), L"");
    const std::wstring text = RefusedFoldersNotice({
        {L"C:\\ProgramData\\GH", FolderLook::kLink, L"C:\\ProgramData\\GH.refused"},
        {L"C:\\ProgramData\\GH2\\TTE", FolderLook::kForeignOwner, {}},
    });
    for (const std::wstring& part : {std::wstring(L"C:\\ProgramData\\GH\r\n다른 곳을 가리키는 링크입니다."),
                                     std::wstring(L"'C:\\ProgramData\\GH.refused'(으)로 옮기고 새 폴더를 만들었습니다."),
                                     std::wstring(L"C:\\ProgramData\\GH2\\TTE\r\n관리자가 아닌 사용자가 소유한 폴더입니다."),
                                     std::wstring(L"그대로 두었습니다.")}) {
        EXPECT_NE(text.find(part), std::wstring::npos) << testing::PrintToString(part);
    }
}

// The install is all or nothing: whichever step fails, every file is as it was before, newest
// change undone first; a file that cannot be put back leaves the journal for the next start.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/update/InstallTransaction.h"

namespace {

using namespace common::update;

// A program folder of three release files as names and contents: file 0 and 2 replace installed
// files, file 1 is new. Step number `failAt` fails (counted from 0 over the forward steps).
class FakeFolder final : public InstallSteps {
public:
    std::map<std::string, std::string> files{
        {"target0", "old 0"}, {"target2", "old 2"}, {"manifest", "old manifest"},
        {"download0", "new 0"}, {"download1", "new 1"}, {"download2", "new 2"}, {"offered", "new manifest"}};
    int failAt = -1;
    bool undoFails = false;
    bool journal = false;
    std::vector<std::string> undone;

    bool BeginJournal() override { return Forward() && (journal = true); }
    bool MoveOldAside(std::size_t i) override {
        return Forward() && (!files.count(Target(i)) || Move(Target(i), "backup" + std::to_string(i)));
    }
    bool PlaceNew(std::size_t i) override { return Forward() && Move(Download(i), Target(i)); }
    bool CommitManifest() override { return Forward() && Move("offered", "manifest"); }
    bool TakeBackNew(std::size_t i) override {
        undone.push_back("new " + std::to_string(i));
        return !undoFails && Move(Target(i), Download(i));
    }
    bool PutOldBack(std::size_t i) override {
        undone.push_back("old " + std::to_string(i));
        const std::string backup = "backup" + std::to_string(i);
        return !files.count(backup) || (!undoFails && Move(backup, Target(i)));
    }
    void EndJournal(bool committed) override {
        journal = false;
        if (committed) std::erase_if(files, [](const auto& file) { return file.first.starts_with("backup"); });
    }

private:
    static std::string Target(std::size_t i) { return "target" + std::to_string(i); }
    static std::string Download(std::size_t i) { return "download" + std::to_string(i); }
    bool Forward() { return calls_++ != failAt; }
    bool Move(const std::string& from, const std::string& to) {
        auto found = files.find(from);
        if (found == files.end()) return false;
        files[to] = found->second;
        files.erase(from);
        return true;
    }
    int calls_ = 0;
};

TEST(InstallAllOrNothing, EveryFileThenTheManifest) {
    FakeFolder folder;
    const InstallResult result = InstallAllOrNothing(3, folder);
    EXPECT_TRUE(result.installed);
    EXPECT_EQ(folder.files, (std::map<std::string, std::string>{
                                {"target0", "new 0"}, {"target1", "new 1"}, {"target2", "new 2"},
                                {"manifest", "new manifest"}}));
    EXPECT_FALSE(folder.journal);
    EXPECT_TRUE(folder.undone.empty());
}

TEST(InstallAllOrNothing, AFailureAtAnyStepPutsEveryFileBack) {
    struct Case {
        int failAt;
        InstallStage stage;
        std::size_t file;
        std::vector<std::string> undone;  // newest first
    };
    const Case cases[] = {
        {0, InstallStage::kJournal, 0, {}},
        {1, InstallStage::kMoveOldAside, 0, {}},
        {2, InstallStage::kPlaceNew, 0, {"old 0"}},
        {3, InstallStage::kMoveOldAside, 1, {"new 0", "old 0"}},
        {4, InstallStage::kPlaceNew, 1, {"old 1", "new 0", "old 0"}},
        {5, InstallStage::kMoveOldAside, 2, {"new 1", "old 1", "new 0", "old 0"}},
        {6, InstallStage::kPlaceNew, 2, {"old 2", "new 1", "old 1", "new 0", "old 0"}},
        {7, InstallStage::kManifest, 0, {"new 2", "old 2", "new 1", "old 1", "new 0", "old 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        FakeFolder folder;
        const auto before = folder.files;
        folder.failAt = c.failAt;
        const InstallResult result = InstallAllOrNothing(3, folder);
        EXPECT_FALSE(result.installed);
        EXPECT_EQ(result.failedAt, c.stage);
        EXPECT_EQ(result.failedFile, c.file);
        EXPECT_TRUE(result.restored);
        EXPECT_EQ(folder.files, before) << "the installed files, the manifest and the downloads as they were";
        EXPECT_EQ(folder.undone, c.undone);
        EXPECT_FALSE(folder.journal);
    }
}

TEST(InstallAllOrNothing, WhatCannotBePutBackKeepsTheJournal) {
    FakeFolder folder;
    folder.failAt = 7;  // the manifest
    folder.undoFails = true;
    const InstallResult result = InstallAllOrNothing(3, folder);
    EXPECT_FALSE(result.installed);
    EXPECT_FALSE(result.restored);
    EXPECT_TRUE(folder.journal) << "the next start puts the files back from it";
    EXPECT_EQ(folder.undone.size(), 6u) << "every file is tried even after one failed";
}

}  // namespace

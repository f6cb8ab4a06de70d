#pragma once
// The install of a checked release, all or nothing. A journal notes what is about to change
// before the first file moves; then each installed file moves aside and its checked download
// takes its place; the manifest is replaced last. Any step that fails puts back, newest first,
// every file already changed. When something cannot be put back the journal stays, and the
// updater's next start puts the files back from it (as after a crash part-way).

#include <cstddef>

namespace common::update {

// The file system work of one install, by the index of the file in the release.
class InstallSteps {
public:
    virtual ~InstallSteps() = default;

    virtual bool BeginJournal() = 0;
    // True also when there is no installed file to move.
    virtual bool MoveOldAside(std::size_t file) = 0;
    virtual bool PlaceNew(std::size_t file) = 0;
    virtual bool CommitManifest() = 0;

    // The undoing of PlaceNew and MoveOldAside; false when the file could not be put back.
    virtual bool TakeBackNew(std::size_t file) = 0;
    virtual bool PutOldBack(std::size_t file) = 0;
    // The journal goes once the install is whole (`committed`: the files moved aside go too)
    // or every file is back.
    virtual void EndJournal(bool committed) = 0;
};

enum class InstallStage { kNone, kJournal, kMoveOldAside, kPlaceNew, kManifest };

struct InstallResult {
    bool installed = false;
    InstallStage failedAt = InstallStage::kNone;
    std::size_t failedFile = 0;  // for kMoveOldAside and kPlaceNew
    bool restored = true;        // false: the journal stays for the next start
};

InstallResult InstallAllOrNothing(std::size_t fileCount, InstallSteps& steps);

}  // namespace common::update

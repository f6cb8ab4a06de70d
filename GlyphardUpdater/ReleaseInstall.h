#pragma once
// The install of a checked release in the program folder, all or nothing (the order and the
// undoing are update/InstallTransaction.h's): the old files wait in "update\previous" while the
// checked downloads, still held open, are renamed into place, and the journal names every file
// about to change. An install cut short (a crash, or a file that could not be put back) is put
// back from the journal at the updater's next start.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/trust/HeldFile.h"
#include "common/update/InstallTransaction.h"

namespace glyphard::updater {

struct StagedFile {
    std::wstring fileName;  // FILENAME
    std::wstring download;  // full paths
    std::wstring target;
    std::unique_ptr<common::trust::HeldFile> held;  // the checked download, open until moved
};

class ReleaseInstall final : public common::update::InstallSteps {
public:
    // `files` outlive the install; `manifest` is the offered manifest's text.
    ReleaseInstall(std::wstring programFolder, std::vector<StagedFile*> files, std::wstring manifest);

    // The system's error of the step that failed.
    std::uint32_t LastError() const { return error_; }

    bool BeginJournal() override;
    bool MoveOldAside(std::size_t file) override;
    bool PlaceNew(std::size_t file) override;
    bool CommitManifest() override;
    bool TakeBackNew(std::size_t file) override;
    bool PutOldBack(std::size_t file) override;
    void EndJournal(bool committed) override;

private:
    bool Succeeded(bool done);
    std::wstring Backup(std::size_t file) const;

    std::wstring folder_;
    std::vector<StagedFile*> files_;
    std::wstring manifest_;
    std::vector<bool> movedOld_;
    std::uint32_t error_ = 0;
};

// Puts back what the journal of an unfinished install names, unless the installed manifest
// shows that install was completed; then the journal and the old files go. A journal whose
// files could not all be put back stays for the next try. False when that is so.
bool RestoreInterruptedInstall(const std::wstring& programFolder);

bool HasInterruptedInstall(const std::wstring& programFolder);

}  // namespace glyphard::updater

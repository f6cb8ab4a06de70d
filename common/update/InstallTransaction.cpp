#include "common/update/InstallTransaction.h"

namespace common::update {

InstallResult InstallAllOrNothing(std::size_t fileCount, InstallSteps& steps) {
    InstallResult result;
    if (!steps.BeginJournal()) {
        result.failedAt = InstallStage::kJournal;
        return result;
    }
    std::size_t movedAside = 0;  // files [0, movedAside) are aside, [0, placed) in place
    std::size_t placed = 0;
    const auto fail = [&](InstallStage stage, std::size_t file) {
        result.failedAt = stage;
        result.failedFile = file;
        bool back = true;
        for (std::size_t i = movedAside; i-- > 0;) {
            if (i < placed) back = steps.TakeBackNew(i) && back;
            back = steps.PutOldBack(i) && back;
        }
        result.restored = back;
        if (back) steps.EndJournal(false);
        return result;
    };
    for (std::size_t i = 0; i < fileCount; ++i) {
        if (!steps.MoveOldAside(i)) return fail(InstallStage::kMoveOldAside, i);
        movedAside = i + 1;
        if (!steps.PlaceNew(i)) return fail(InstallStage::kPlaceNew, i);
        placed = i + 1;
    }
    if (!steps.CommitManifest()) return fail(InstallStage::kManifest, 0);
    steps.EndJournal(true);
    result.installed = true;
    return result;
}

}  // namespace common::update

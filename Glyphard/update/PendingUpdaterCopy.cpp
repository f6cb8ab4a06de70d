/*
 * Installs a waiting updater program or disposes of it. The pending file is checked and moved
 * through the same HeldFile object, and the outcome decides its fate: moved over the old updater,
 * left in place, or deleted.
 */
#include "PendingUpdaterCopy.h"

#include <windows.h>

#include "AppFileNames.h"
#include "io/FileSystem.h"
#include "log/Log.h"
#include "trust/HeldFile.h"
#include "trust/PinnedPublishers.h"

using common::FileExists;
using common::JoinPath;
using common::WriteLog;
using common::kPendingUpdaterArchiveName;
using common::kUpdaterProgramName;

namespace glyphard {

PendingCopyResult PutPendingUpdaterCopyInPlace(const std::wstring& programFolder) {
    const std::wstring pending = JoinPath(programFolder, kPendingUpdaterArchiveName);
    if (!FileExists(pending)) return PendingCopyResult::kNone;
    const std::wstring updater = JoinPath(programFolder, kUpdaterProgramName);
    {
        // The inner block destroys this object before DeleteFileW runs on the same path.
        common::trust::HeldFile held(pending);
        // The check is given the name the program will have once installed, not the name it waits
        // under.
        const common::trust::TrustVerdict verdict = held.Check(kUpdaterProgramName, common::trust::LoadPinnedPublishers());
        if (verdict.trusted) {
            if (held.MoveOver(updater)) {
                WriteLog(L"[CGlyphardDlg::Glyphard_Update] the new updater is in place\n");
                return PendingCopyResult::kInstalled;
            }
            WriteLog(L"[ERROR][CGlyphardDlg::Glyphard_Update] the new updater could not replace %ls (%lu); kept for "
                     L"the next start\n",
                     updater.c_str(), ::GetLastError());
            // Returning here skips the delete below, so the next call finds the copy and tries
            // again.
            return PendingCopyResult::kKept;
        }
        WriteLog(L"[ERROR][CGlyphardDlg::Glyphard_Update] the new updater is refused: %ls\n", verdict.reason.c_str());
    }
    ::DeleteFileW(pending.c_str());
    return PendingCopyResult::kRefused;
}

}  // namespace glyphard

/*
 * Decides what becomes of an updater program left waiting in the program folder. It is checked
 * through a HeldFile, compared with the installed updater's version, and then moved into place,
 * kept for another start or deleted. The result tells the caller which of these happened, with
 * kNone when nothing was waiting.
 */
#include "Glyphard/update/PendingUpdaterCopy.h"

#include <windows.h>

#include "common/settings/AppFileNames.h"
#include "common/io/FileSystem.h"
#include "common/log/Log.h"
#include "common/trust/FileVersionOfHandle.h"
#include "common/trust/HeldFile.h"
#include "common/trust/PinnedPublishers.h"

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
        // The check, the version and the move all go through this one object, so they concern the
        // same file. The block ends its life before DeleteFileW runs on that path.
        common::trust::HeldFile held(pending);
        const common::trust::TrustVerdict verdict = held.Check(kUpdaterProgramName, common::trust::LoadPinnedPublishers());
        // An older updater signed by the same publisher is still signed: it never replaces a newer one.
        const bool older = verdict.trusted &&
                           common::trust::IsOlderProgram(held.Version(), common::trust::FileVersionAt(updater));
        // A pending 1.2 against an installed 1.3 lands here although its signature is good, and
        // goes on to the deletion below.
        if (older) {
            WriteLog(L"[ERROR][CGlyphardDlg::Glyphard_Update] the new updater is older (%ls) than the installed one "
                     L"(%ls); refused\n",
                     common::trust::VersionText(held.Version()).c_str(),
                     common::trust::VersionText(common::trust::FileVersionAt(updater)).c_str());
        } else if (verdict.trusted) {
            if (held.MoveOver(updater)) {
                WriteLog(L"[CGlyphardDlg::Glyphard_Update] the new updater is in place\n");
                return PendingCopyResult::kInstalled;
            }
            WriteLog(L"[ERROR][CGlyphardDlg::Glyphard_Update] the new updater could not replace %ls (%lu); kept for "
                     L"the next start\n",
                     updater.c_str(), ::GetLastError());
            // Returning here skips the deletion, so a good copy survives a failed move.
            return PendingCopyResult::kKept;
        }
        if (!older) {
            WriteLog(L"[ERROR][CGlyphardDlg::Glyphard_Update] the new updater is refused: %ls\n", verdict.reason.c_str());
        }
    }
    ::DeleteFileW(pending.c_str());
    return PendingCopyResult::kRefused;
}

}  // namespace glyphard

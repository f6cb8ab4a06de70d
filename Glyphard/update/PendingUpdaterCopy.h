#pragma once
// The updater cannot replace its own running file, so it leaves its new program in
// "update\GlyphardUpdater.exe.zip" and the main program puts it in place at its next start:
// only when it is a PE file signed by a pinned publisher, checked on the very file that is then
// moved over "GlyphardUpdater.exe" in one step. A copy that cannot be moved yet (the updater
// runs) waits for the next start; a refused one is deleted.

#include <string>

namespace glyphard {

enum class PendingCopyResult { kNone, kInstalled, kKept, kRefused };

PendingCopyResult PutPendingUpdaterCopyInPlace(const std::wstring& programFolder);

}  // namespace glyphard

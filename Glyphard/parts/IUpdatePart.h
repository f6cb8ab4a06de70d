#pragma once
// Seam of the update check at start and of the hand-off to the updater.
//
// Implemented in Glyphard/update/ (CreateUpdatePart).

#include <windows.h>

#include <memory>

#include "Glyphard/parts/IMainWindowHost.h"

namespace glyphard {

class IUpdatePart {
public:
    virtual ~IUpdatePart() = default;

    // Start-up step 13. True when the updater has been started: the program then ends at once,
    // without signing in, loading fonts or adding its icon. May set TheAppState().newVersionBadge.
    virtual bool Glyphard_Update() = 0;
    // Starts GlyphardUpdater.exe of the program folder (the about dialog's hand-off, and Yes to
    // the start's question). False when it is missing or did not start: the user has been told,
    // and the program goes on.
    virtual bool StartUpdater() = 0;
};

std::unique_ptr<IUpdatePart> CreateUpdatePart(IMainWindowHost& host);

}  // namespace glyphard

#pragma once
// Seam of the update check at start and of the companion programs and site links: buttons
// 1100 and 1103 (companion drawing program and its page), 1120-1123 (the maker's other sites)
// and WM_USER+5 (the companion download has ended).
//
// Implemented in Glyphard/update/ (CreateUpdatePart).

#include <windows.h>

#include <memory>

#include "MainWindowHost.h"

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
    // WM_COMMAND of 1100, 1103, 1120-1123. True when handled.
    virtual bool OnCommand(UINT id, UINT code) = 0;
    // WM_USER+5: start the companion drawing program.
    virtual void OnCompanionReady() = 0;
};

std::unique_ptr<IUpdatePart> CreateUpdatePart(IMainWindowHost& host);

}  // namespace glyphard

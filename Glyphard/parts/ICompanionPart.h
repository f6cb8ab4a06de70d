#pragma once
// Seam of the companion lettering program and the maker's site links: buttons 1100 and 1103
// (the companion program and its page), 1120-1123 (the maker's other sites) and WM_USER+5 (the
// companion download has ended).
//
// Implemented in Glyphard/companion/ (CreateCompanionPart).

#include <windows.h>

#include <memory>

#include "Glyphard/parts/IMainWindowHost.h"

namespace glyphard {

class ICompanionPart {
public:
    virtual ~ICompanionPart() = default;

    // WM_COMMAND of 1100, 1103, 1120-1123. True when handled.
    virtual bool OnCommand(UINT id, UINT code) = 0;
    // WM_USER+5: start the companion drawing program.
    virtual void OnCompanionReady() = 0;
};

std::unique_ptr<ICompanionPart> CreateCompanionPart(IMainWindowHost& host);

}  // namespace glyphard

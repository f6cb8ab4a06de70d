#pragma once
// The application object: keeps a second copy from starting, registers the main window's
// class and runs the main window modally. The process ends when InitInstance returns.
// Another program holding the single-instance name does not stop the start: only a copy of
// ours, found by its mutex or its window (common/settings/ProgramInstance.h), does.

#include "winkit/Handles.h"

namespace glyphard {

class CGlyphardApp {
public:
    CGlyphardApp();

    // Always false: either another copy of ours runs (its window is shown instead) or the main
    // window's modal loop has ended.
    bool InitInstance();

private:
    // Open for the life of the process, so the name exists exactly as long as this copy runs.
    winkit::KernelHandle singleInstanceMutex_;
};

}  // namespace glyphard

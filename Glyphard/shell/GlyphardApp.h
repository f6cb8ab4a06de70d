#pragma once
// The application object: keeps a second copy from starting, registers the main window's
// class and runs the main window modally. The process ends when InitInstance returns.

#include "winkit/Handles.h"

namespace glyphard {

class CGlyphardApp {
public:
    CGlyphardApp();

    // Always false: either another copy runs (its window is shown instead) or the main
    // window's modal loop has ended.
    bool InitInstance();

private:
    // Open for the life of the process, so the name exists exactly as long as this copy runs.
    winkit::KernelHandle singleInstanceMutex_;
};

}  // namespace glyphard

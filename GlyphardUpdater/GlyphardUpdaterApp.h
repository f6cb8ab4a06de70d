#pragma once
// The updater's application object: one updater at a time; the program folder is the folder of
// the updater's own module, whatever the working directory.

namespace glyphard::updater {

class CGlyphardUpdaterApp {
public:
    // Runs the window until the work has ended; the result is the process's exit code.
    int InitInstance();
};

}  // namespace glyphard::updater

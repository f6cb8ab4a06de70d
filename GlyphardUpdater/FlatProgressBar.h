#pragma once
// The updater's progress bars in the skin's colours: the accent fill on white, inside the frame
// the background picture draws around each bar. Drawn by the bar itself with GDI, so it looks
// the same whatever theme the system has; it stays a progress bar for everything else.

#include "winkit/ProgressBar.h"

namespace glyphard::updater {

class FlatProgressBar final : public winkit::ProgressBar {
protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
};

}  // namespace glyphard::updater

#pragma once
// The updater's progress bars in the skin's colours: the accent fill on white, inside the frame
// the background picture draws around each bar.

#include "winkit/ProgressBar.h"

namespace glyphard::updater {

class FlatProgressBar final : public winkit::OwnDrawnProgressBar {
protected:
    void Draw(HDC dc, const RECT& client, double done) override;
};

}  // namespace glyphard::updater

#pragma once
// The installation dialog's progress bar in the skin's colours: a rounded track with the
// accent fill, instead of the system's bar on the bitmap face.

#include "winkit/ProgressBar.h"

namespace glyphard {

class SkinProgressBar final : public winkit::OwnDrawnProgressBar {
protected:
    void Draw(HDC dc, const RECT& client, double done) override;
};

}  // namespace glyphard

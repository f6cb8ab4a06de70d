#pragma once
// The installation dialog's progress bar in the skin's colours: a rounded track with the
// accent fill, instead of the system's bar on the bitmap face.

#include "winkit/ProgressBar.h"

namespace glyphard {

class SkinProgressBar final : public winkit::ProgressBar {
protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
};

}  // namespace glyphard

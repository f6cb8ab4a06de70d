#pragma once
// A check box of the settings dialog drawn in the skin: a rounded box in the accent colour with
// a white tick when checked, a hairline box otherwise, and its label in the interface font, all
// over the dialog's picture. The control stays a real check box (clicks, keys, BM_GETCHECK).

#include <windows.h>

#include "winkit/Control.h"

namespace glyphard {

class CSettingsCheckBox final : public winkit::Control {
public:
    void SetFont(HFONT font) { font_ = font; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Draw(HDC dc);

    HFONT font_ = nullptr;
};

}  // namespace glyphard

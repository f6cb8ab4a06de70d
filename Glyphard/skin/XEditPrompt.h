#pragma once
// A text box that shows a prompt in a muted colour whenever it is empty and not focused, inside
// a one-pixel frame that turns pinkish-red while it has the focus.

#include <windows.h>

#include <string>

#include "winkit/Edit.h"
#include "winkit/Gdi.h"

namespace glyphard {

class CXEditPrompt : public winkit::Edit {
public:
    static constexpr COLORREF kFrameNormal = RGB(159, 159, 159);
    static constexpr COLORREF kFrameFocused = RGB(243, 166, 158);

    // Before the control is attached.
    void SetPrompt(const std::wstring& prompt) { prompt_ = prompt; }
    const std::wstring& Prompt() const noexcept { return prompt_; }
    COLORREF FrameColour() const noexcept { return frameColour_; }

    COLORREF promptColour = RGB(119, 120, 118);
    COLORREF promptBackground = RGB(255, 255, 255);

protected:
    void OnAttached() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintPrompt();
    void PaintFrame();
    UINT Alignment() const;

    std::wstring prompt_;
    COLORREF frameColour_ = kFrameNormal;
    winkit::BrushHandle background_;
};

}  // namespace glyphard

#pragma once
// The main window's small modeless message: a text and an OK button on the skin's card. The
// object deletes itself when its window is gone and clears the owner's pointer to it.

#include <windows.h>

#include <string>

#include "Glyphard/skin/GdipButton.h"
#include "winkit/Dialog.h"
#include "winkit/Gdi.h"

namespace glyphard {

class CModelessMsg : public winkit::Dialog {
public:
    // Opens the message over `owner`; `slot` (may be null) holds the pointer the owner keeps and
    // is cleared when the window goes. Null when the window could not be created.
    static CModelessMsg* Open(HWND owner, CModelessMsg** slot);

    void SetText(const std::wstring& text);

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage() override;

private:
    explicit CModelessMsg(CModelessMsg** slot) : slot_(slot) {}
    ~CModelessMsg() override = default;
    void Paint(HDC dc);

    CModelessMsg** slot_;
    CGdipButton ok_;
    winkit::FontHandle font_;
    winkit::BrushHandle surface_;
};

}  // namespace glyphard

#pragma once
// The licence agreement (dialog 364 "라이선스 동의"): the package's licence text, read-only, and
// the buttons "동의" and "거부". Escape, Enter and Alt+F4 are swallowed, so only a button ends it.

#include <windows.h>

#include <string>

#include "DialogKeyGuard.h"
#include "GdipButton.h"
#include "winkit/Dialog.h"
#include "winkit/Gdi.h"

namespace glyphard {

class CLicenseDlg final : public winkit::Dialog {
public:
    // A missing file shows an empty text.
    explicit CLicenseDlg(const std::wstring& licencePath);

    // True when the user chose "동의".
    bool Run(HWND owner);

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL OnInitDialog();

    std::wstring text_;
    DialogKeyGuard keys_;
    CGdipButton agree_;
    CGdipButton decline_;
    winkit::BitmapHandle face_;
    winkit::FontHandle textFont_;
    winkit::BrushHandle surface_;
};

}  // namespace glyphard

#pragma once
// The registration option (dialog 365 "폰트등록 옵션 선택"): "전체 선택" switches every font of the
// package on at installation, "사용자 선택" leaves them off for the user to choose. Its OK button
// needs a choice; Escape, Enter and Alt+F4 are swallowed.

#include <windows.h>

#include <optional>

#include "DialogKeyGuard.h"
#include "GdipButton.h"
#include "winkit/Dialog.h"
#include "winkit/Gdi.h"

namespace glyphard {

class CCheckOptionDlg final : public winkit::Dialog {
public:
    // Register-all: true for "전체 선택", false for "사용자 선택"; nothing when the dialog could
    // not be shown.
    std::optional<bool> Run(HWND owner);

protected:
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL OnInitDialog();
    void PaintFace(HDC dc);
    void OnOk();

    DialogKeyGuard keys_;
    CGdipButton ok_;
    winkit::BitmapHandle face_;
    winkit::FontHandle choiceFont_;
    winkit::FontHandle noteFont_;
    winkit::BrushHandle boxBrush_;
};

}  // namespace glyphard

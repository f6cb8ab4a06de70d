#pragma once
// The registration option (dialog 365 "폰트등록 옵션 선택"): "전체 선택" switches every font of the
// package on at installation, "사용자 선택" leaves them off for the user to choose. Its OK button
// needs a choice; Escape, Enter and Alt+F4 are swallowed.

#include <windows.h>

#include <optional>

#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/packages/PackageDialog.h"
#include "winkit/Gdi.h"

namespace glyphard {

class CCheckOptionDlg final : public PackageDialog {
public:
    CCheckOptionDlg();

    // Register-all: true for "전체 선택", false for "사용자 선택"; nothing when the dialog could
    // not be shown.
    std::optional<bool> Run(HWND owner);

private:
    BOOL SetUp() override;
    void PaintFace(HDC dc) override;
    INT_PTR HandleOther(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOk();

    CGdipButton ok_;
    winkit::FontHandle choiceFont_;
    winkit::FontHandle noteFont_;
};

}  // namespace glyphard

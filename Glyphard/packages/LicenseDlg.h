#pragma once
// The licence agreement (dialog 364 "라이선스 동의"): the package's licence text, read-only, and
// the buttons "동의" and "거부". Escape, Enter and Alt+F4 are swallowed, so only a button ends it.

#include <windows.h>

#include <string>

#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/packages/PackageDialog.h"
#include "winkit/Gdi.h"

namespace glyphard {

class CLicenseDlg final : public PackageDialog {
public:
    // A missing file shows an empty text.
    explicit CLicenseDlg(const std::wstring& licencePath);

    // True when the user chose "동의".
    bool Run(HWND owner);

private:
    BOOL SetUp() override;
    INT_PTR HandleOther(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::wstring text_;
    CGdipButton agree_;
    CGdipButton decline_;
    winkit::FontHandle textFont_;
};

}  // namespace glyphard

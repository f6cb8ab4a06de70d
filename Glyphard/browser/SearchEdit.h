#pragma once
// The search box (control 1025): shows the placeholder "폰트검색" while it is empty and not
// focused, switches the input method to Hangul when it gets the focus, and colours its text.

#include <windows.h>

#include <string>

#include "Glyphard/browser/ReturnEdit.h"
#include "winkit/Gdi.h"

namespace glyphard {

inline constexpr wchar_t kSearchPlaceholder[] = L"폰트검색";

class CSearchEdit : public CReturnEdit {
public:
    static constexpr COLORREF kPlaceholderColour = RGB(204, 198, 186);
    static constexpr COLORREF kMakerColour = RGB(245, 138, 31);  // the maker's name, "Hanvara"

    // The text to search for; the placeholder counts as empty text.
    std::wstring SearchText() const;
    COLORREF TextColour() const;

protected:
    void OnAttached() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void SwitchInputToHangul();

    winkit::BrushHandle background_;
};

}  // namespace glyphard

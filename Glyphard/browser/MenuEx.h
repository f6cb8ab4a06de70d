#pragma once
// A pop-up menu whose information lines are drawn by the menu itself, in the typeface they
// describe: the font list's right-click menu shows a font's name, type, package and version in
// that font. Command items and separators are ordinary menu strings.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "winkit/Gdi.h"

namespace glyphard {

class CMenuEx {
public:
    CMenuEx();
    ~CMenuEx();
    CMenuEx(const CMenuEx&) = delete;
    CMenuEx& operator=(const CMenuEx&) = delete;

    void AppendCommand(UINT id, const std::wstring& text);
    void AppendSeparator();
    // A disabled line drawn embossed; a tab splits it into a left part and a right-aligned one.
    void AppendInfoLine(const std::wstring& text);
    // The face of the information lines (cut to 31 characters), 10 points high.
    void SetInfoFace(const std::wstring& face);

    // Opens the menu at the cursor position `screen`, tracking the right button; the chosen
    // command, or 0. `owner` must pass WM_MEASUREITEM and WM_DRAWITEM of the menu on to
    // OnMeasureItem and OnDrawItem while it is open.
    int Track(HWND owner, POINT screen);

    bool OnMeasureItem(MEASUREITEMSTRUCT& item);
    bool OnDrawItem(const DRAWITEMSTRUCT& item);

    HMENU Handle() const noexcept { return menu_; }

private:
    HFONT InfoFont();
    const std::wstring* LineOf(ULONG_PTR data) const;

    HMENU menu_ = nullptr;
    std::vector<std::unique_ptr<std::wstring>> lines_;  // item data points at these
    std::wstring face_;
    winkit::FontHandle font_;
};

}  // namespace glyphard

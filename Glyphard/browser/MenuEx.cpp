/*
 * Wraps a popup menu that mixes ordinary commands with owner-drawn information lines. The owner
 * window receives the measure and draw messages while Track runs and has to pass them to
 * OnMeasureItem and OnDrawItem, which find the text through the item data and share one lazily
 * made font.
 */
#include "Glyphard/browser/MenuEx.h"

#include "Glyphard/browser/DerivedFont.h"

namespace glyphard {
namespace {

constexpr int kTextMargin = 12;
constexpr int kLineSpacing = 6;

void DrawLineText(HDC dc, const std::wstring& text, RECT area, COLORREF colour) {
    ::SetTextColor(dc, colour);
    // A tab splits the line into a left part and a right-aligned part in the same rectangle:
    // "Size\t12 KB" puts 4 characters left and 5 right.
    const std::size_t tab = text.find(L'\t');
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(tab == std::wstring::npos ? text.size() : tab), &area,
                format | DT_LEFT);
    if (tab != std::wstring::npos) {
        ::DrawTextW(dc, text.c_str() + tab + 1, static_cast<int>(text.size() - tab - 1), &area, format | DT_RIGHT);
    }
}

}  // namespace

CMenuEx::CMenuEx() : menu_(::CreatePopupMenu()) {}

CMenuEx::~CMenuEx() {
    if (menu_ != nullptr) ::DestroyMenu(menu_);
}

void CMenuEx::AppendCommand(UINT id, const std::wstring& text) {
    ::AppendMenuW(menu_, MF_STRING, id, text.c_str());
}

void CMenuEx::AppendSeparator() { ::AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr); }

void CMenuEx::AppendInfoLine(const std::wstring& text) {
    // The menu item keeps the string's address, so each string has its own allocation and does not
    // move when the vector grows.
    lines_.push_back(std::make_unique<std::wstring>(text));
    ::AppendMenuW(menu_, MF_OWNERDRAW | MF_DISABLED | MF_GRAYED, 0,
                  reinterpret_cast<LPCWSTR>(lines_.back().get()));
}

void CMenuEx::SetInfoFace(const std::wstring& face) {
    // LF_FACESIZE counts the terminating null, which leaves 31 characters for the name.
    face_ = face.substr(0, LF_FACESIZE - 1);
    // Dropping the font makes the next InfoFont call build one with the new face.
    font_.reset();
}

HFONT CMenuEx::InfoFont() {
    if (!font_) {
        winkit::WindowDc screen(nullptr);
        // Ten points as a character height, hence the minus sign: at 96 dpi, 10 * 96 / 72 rounds
        // to 13, giving -13.
        const int height = -::MulDiv(10, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        winkit::FontHandle menuFont(::CreateFontIndirectW(&metrics.lfMenuFont));
        font_ = DeriveFont(menuFont.get(), FontChange{face_, height, CLEARTYPE_QUALITY, DEFAULT_CHARSET});
    }
    return font_.get();
}

const std::wstring* CMenuEx::LineOf(ULONG_PTR data) const {
    for (const auto& line : lines_) {
        // Compares addresses without dereferencing data, since the value may belong to an item of
        // another menu.
        if (reinterpret_cast<ULONG_PTR>(line.get()) == data) return line.get();
    }
    return nullptr;
}

int CMenuEx::Track(HWND owner, POINT screen) {
    // TPM_RETURNCMD makes the call return the chosen command's id, or 0 when the menu closes
    // without one, so 0 cannot serve as a command id.
    return static_cast<int>(::TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                             screen.x, screen.y, 0, owner, nullptr));
}

bool CMenuEx::OnMeasureItem(MEASUREITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU) return false;
    const std::wstring* line = LineOf(item.itemData);
    // False tells the caller the item is not one of these lines.
    if (line == nullptr) return false;
    winkit::WindowDc screen(nullptr);
    winkit::SelectGuard font(screen.get(), InfoFont());
    SIZE extent{};
    std::wstring measured = *line;
    // The tab is measured as a space, which keeps a gap between the two parts at the narrowest
    // width.
    for (wchar_t& c : measured) c = c == L'\t' ? L' ' : c;
    ::GetTextExtentPoint32W(screen.get(), measured.c_str(), static_cast<int>(measured.size()), &extent);
    // Text 100 wide and 16 high asks for 124 by 22.
    item.itemWidth = static_cast<UINT>(extent.cx + 2 * kTextMargin);
    item.itemHeight = static_cast<UINT>(extent.cy + kLineSpacing);
    return true;
}

bool CMenuEx::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_MENU) return false;
    const std::wstring* line = LineOf(item.itemData);
    if (line == nullptr) return false;
    HDC dc = item.hDC;
    const bool highlighted = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &item.rcItem, ::GetSysColorBrush(highlighted ? COLOR_HIGHLIGHT : COLOR_MENU));
    winkit::SelectGuard font(dc, InfoFont());
    // The background is already filled, so the text is drawn without its own; the old mode goes
    // back into the menu's DC at the end.
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    RECT text = item.rcItem;
    text.left += kTextMargin;
    text.right -= kTextMargin;
    if ((item.itemState & (ODS_DISABLED | ODS_GRAYED)) != 0) {
        // Embossed: a light copy one pixel down and right, the grey text on top.
        RECT shadow = text;
        ::OffsetRect(&shadow, 1, 1);
        DrawLineText(dc, *line, shadow, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawLineText(dc, *line, text, ::GetSysColor(COLOR_GRAYTEXT));
    } else {
        DrawLineText(dc, *line, text, ::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    }
    ::SetBkMode(dc, mode);
    return true;
}

}  // namespace glyphard

#include "Glyphard/browser/FontListCtrl.h"

#include <windowsx.h>

#include <algorithm>

#include "Glyphard/process/AppState.h"
#include "Glyphard/browser/DerivedFont.h"
#include "Glyphard/browser/MenuEx.h"
#include "Glyphard/browser/model/TextCase.h"
#include "common/text/IgnoreCase.h"
#include "Glyphard/res/resource.h"
#include "SkinPalette.h"

using glyphard::library::_FontInfo;

using common::EqualsIgnoreCase;

namespace glyphard {
namespace {

// One column in both layouts. The detailed width follows the same convention as the compact one,
// so 0 hides the column and -1 takes the remaining width.
struct ColumnLayout {
    const wchar_t* header;
    int width;  // in the compact layout: 0 hidden, -1 the rest of the list's width
    int detailedWidth;
};

// The order is the column numbering used everywhere: StoreTexts must supply its texts in this same
// order.
constexpr ColumnLayout kColumns[kColumnCount] = {
    {L"", 35, 35},         {L"Font Name", 144, -1}, {L"Type", 0, 48},     {L"Package", 0, 132}, {L"Foundry", 0, 0},
    {L"Version", 0, 56},   {L"File Name", 0, 0},   {L"File Size", 0, 72}, {L"GroupName", 0, 0},
};

// Searches with more rows than this arrive in one repaint.
constexpr int kRowsShownOneByOne = 20;

// The check box takes clicks a few pixels beyond its picture.
constexpr int kCheckBoxSlack = 4;

constexpr COLORREF kHotText = RGB(0, 102, 204);
constexpr COLORREF kHotBack = RGB(229, 243, 251);
constexpr COLORREF kSelectedBack = RGB(214, 226, 250);

// State images are numbered from 1 because 0 means no image, so 1 is the first picture of
// checkImages_ and 2 the second. The header uses the same image list but counts from 0.
constexpr UINT kStateUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr UINT kStateChecked = INDEXTOSTATEIMAGEMASK(2);

// Goes by the text after the last dot, ignoring case: "a.b.otf" counts, while a name without a
// dot, or ending in one, does not.
bool IsOpenTypeFile(const std::wstring& fileName) {
    const std::size_t dot = fileName.rfind(L'.');
    return dot != std::wstring::npos && EqualsIgnoreCase(std::wstring_view(fileName).substr(dot + 1), L"OTF");
}

// Lives on the stack of SortList for the length of the sort; the texts are addressed by a row's
// stored index, not by its row number.
struct SortContext {
    const std::vector<std::wstring_view>* texts;
    bool ascending;
};

// LVM_SORTITEMS passes the lParam of the two rows, which is their index in the texts. The
// comparison is by character code, so case matters and digits are not read as numbers: "10" sorts
// before "9". Descending order negates the sign, and equal texts stay equal.
int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM context) {
    const auto* sort = reinterpret_cast<const SortContext*>(context);
    const int order = (*sort->texts)[static_cast<std::size_t>(first)].compare((*sort->texts)[static_cast<std::size_t>(second)]);
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    return sort->ascending ? sign : -sign;
}

}  // namespace

CFontListCtrl::~CFontListCtrl() = default;

// Goes straight to the window class's own procedure, past HandleMessage and any other subclass.
// Before OnAttached has stored that procedure, the message is sent the ordinary way.
LRESULT CFontListCtrl::Call(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (listProc_ == nullptr) return ::SendMessageW(Window(), message, wParam, lParam);
    return ::CallWindowProcW(listProc_, Window(), message, wParam, lParam);
}

int CFontListCtrl::Count() const { return static_cast<int>(Call(LVM_GETITEMCOUNT)); }

// Turns a row number into the index of the row's entries. The failure value is the largest size_t,
// so a caller's check against the vector size rejects it without a separate test.
std::size_t CFontListCtrl::TextIndex(int row) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // A row that does not exist has no texts (rather than those of the first row).
    if (Call(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) == FALSE) return static_cast<std::size_t>(-1);
    return static_cast<std::size_t>(item.lParam);
}

std::wstring CFontListCtrl::ItemText(int row, int column) const {
    return std::wstring(rowTexts_.Text(TextIndex(row), column));
}

// Gives the same index as TextIndex but does not report a failed lookup, so the row has to exist.
LPARAM CFontListCtrl::ItemData(int row) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    Call(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item.lParam;
}

UINT CFontListCtrl::RowState(int row, UINT mask) const {
    return static_cast<UINT>(Call(LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
}

// A row of -1 applies the change to all rows, which the click handling uses to clear the
// selection. Check boxes should change through SetRowChecked instead, because this method leaves
// checkedRows_ as it was.
void CFontListCtrl::SetRowState(int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    Call(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// Turning redraw back on does not repaint what changed meanwhile, hence the invalidation.
void CFontListCtrl::SetRedraw(bool on) {
    Call(WM_SETREDRAW, on ? TRUE : FALSE);
    if (on) ::InvalidateRect(Window(), nullptr, TRUE);
}

void CFontListCtrl::OnAttached() {
    // Comes first so that the calls below already reach the class procedure through Call.
    listProc_ = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(Window(), GCLP_WNDPROC));
    // The image lists are ours (RAII), not the control's to destroy.
    const LONG_PTR style = ::GetWindowLongPtrW(Window(), GWL_STYLE);
    ::SetWindowLongPtrW(Window(), GWL_STYLE, style | LVS_SHAREIMAGELISTS);
    SetExtendedStyle(LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP | LVS_EX_ONECLICKACTIVATE | LVS_EX_FULLROWSELECT |
                     LVS_EX_GRIDLINES);
    // Columns are inserted once with width 0; ApplyColumnWidths at the end gives them their size.
    if (Header_GetItemCount(Header()) == 0) {
        for (int column = 0; column < kColumnCount; ++column) InsertColumn(column, kColumns[column].header, 0);
    }
    checkImages_ = LoadImageList(16, 20, {IDB_LIST_UNCHECKED, IDB_LIST_CHECKED, IDB_LIST_PARTLY});
    typeIcons_ = LoadImageList(13, 16, {IDB_TYPE_TRUETYPE, IDB_TYPE_OPENTYPE});
    SetImageList(checkImages_.get(), LVSIL_STATE);
    Header_SetImageList(Header(), checkImages_.get());
    shownHeader_ = kSomeChecked;  // so that the first update sets the picture
    UpdateHeaderImage();
    ApplyColumnWidths();
}

// Sums the fixed widths, then gives what is left to a column marked -1, but at least 120. In the
// detailed layout the fixed columns take 35 + 48 + 132 + 56 + 72 = 343, so a client width of 800
// leaves 457 for the face names, and one of 400 would leave 57 and gets 120.
void CFontListCtrl::ApplyColumnWidths() {
    RECT client{};
    ::GetClientRect(Window(), &client);
    int fixed = 0;
    for (const ColumnLayout& column : kColumns) {
        const int width = detailed_ ? column.detailedWidth : column.width;
        if (width > 0) fixed += width;
    }
    // The client area leaves out a vertical scroll bar; when one comes or goes, WM_SIZE follows.
    const int rest = std::max(120, static_cast<int>(client.right) - fixed);
    for (int column = 0; column < kColumnCount; ++column) {
        const int width = detailed_ ? kColumns[column].detailedWidth : kColumns[column].width;
        ListView_SetColumnWidth(Window(), column, width < 0 ? rest : width);
    }
}

void CFontListCtrl::SetDetailedLayout(bool detailed) {
    detailed_ = detailed;
    ApplyColumnWidths();
}

void CFontListCtrl::SetEmptyText(const std::wstring& text) {
    if (text == emptyText_) return;
    emptyText_ = text;
    // The text is painted when there are no rows, so with rows present a repaint would change
    // nothing.
    if (Count() == 0) ::InvalidateRect(Window(), nullptr, TRUE);
}

// ---------------------------------------------------------------- rows

void CFontListCtrl::Clear() {
    ++generation_;
    // The rows go before their stored texts and records, so no remaining row points at an entry
    // that is already gone.
    Call(LVM_DELETEALLITEMS);
    rowPackages_.clear();
    rowRecords_.clear();
    rowTexts_.Clear();
    faceRows_.clear();
    checkedRows_ = 0;
    hotRow_ = -1;
    UpdateHeaderImage();
}

// Fills can nest: the outermost call turns redraw off, and the matching outermost EndFill turns it
// on again. Each call needs its EndFill, or the list stays frozen.
void CFontListCtrl::BeginFill() {
    if (fillDepth_++ == 0) SetRedraw(false);
}

void CFontListCtrl::EndFill() {
    // A surplus call at depth 0 is ignored, and an inner one just lowers the depth: from 2 to 1
    // nothing is repainted, from 1 to 0 it is.
    if (fillDepth_ == 0 || --fillDepth_ != 0) return;
    SetRedraw(true);
    UpdateHeaderImage();
}

// Adds a row at the end and returns its number, or a negative value if the list view refuses it.
// The address of the font is kept, so the record must outlive the row or be replaced through
// ShowRecord.
int CFontListCtrl::AppendRow(const _FontInfo& font, bool checked, HTREEITEM packageItem) {
    // The texts are in place before the row: the list view may ask for them at once.
    const std::size_t index = rowPackages_.size();  // rows are only ever appended
    rowPackages_.push_back(packageItem);
    rowRecords_.push_back(&font);
    StoreTexts(index, font);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    item.iItem = static_cast<int>(index);
    item.pszText = LPSTR_TEXTCALLBACKW;  // every column's text comes from rowTexts_
    item.state = checked ? kStateChecked : kStateUnchecked;
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.lParam = static_cast<LPARAM>(index);
    const int row = static_cast<int>(Call(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // A refused row leaves before it is counted as checked or entered under its face.
    if (row < 0) return row;
    if (checked) ++checkedRows_;
    faceRows_.emplace(font.FONTNAME, row);
    // During a fill the header picture waits for the outermost EndFill, which saves an update per
    // row.
    if (fillDepth_ == 0) UpdateHeaderImage();
    return row;
}

// Knows the rows appended since the last Clear or SortList, because both empty the map; otherwise
// the answer is -1 even if the face is in the list.
int CFontListCtrl::RowOfFace(const std::wstring& face) const {
    auto found = faceRows_.find(face);
    return found != faceRows_.end() ? found->second : -1;
}

void CFontListCtrl::StoreTexts(std::size_t index, const _FontInfo& font) {
    // Kept in a named variable because the list below holds views: a temporary would be gone
    // before the texts are stored.
    const std::wstring kind = UpperCaseText(font.KIND);
    const std::initializer_list<std::wstring_view> texts = {
        std::wstring_view(), font.FONTNAME, kind, font.PACKAGENAME, kFoundryName,
        font.VERSION, font.FILENAME, font.FILESIZE, font.GroupName};
    // An index already in use is overwritten, as ShowRecord needs; the next free one is added, as
    // AppendRow needs.
    if (index < rowTexts_.Rows()) {
        rowTexts_.Replace(index, texts);
    } else {
        rowTexts_.Add(texts);
    }
}

// Points an existing row at another record and redraws it. The row keeps its position, check box
// and package item, and is not sorted again. A missing row is ignored.
void CFontListCtrl::ShowRecord(int row, const _FontInfo& font) {
    const std::size_t index = TextIndex(row);
    if (index >= rowRecords_.size()) return;
    rowRecords_[index] = &font;
    StoreTexts(index, font);
    Call(LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
}

// The list view's request for a cell's text (LVN_GETDISPINFO), in its own buffer.
void CFontListCtrl::AnswerTextRequest(LVITEMW& item) const {
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return;
    const std::wstring_view text = rowTexts_.Text(TextIndex(item.iItem), item.iSubItem);
    // One place is kept for the terminating null: with a buffer of 5, "Arial" is cut to "Aria".
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, length);
    item.pszText[length] = L'\0';
}

const _FontInfo* CFontListCtrl::RecordOfRow(int row) const {
    const std::size_t index = TextIndex(row);
    return index < rowRecords_.size() ? rowRecords_[index] : nullptr;
}

// The position in rowRecords_ is an index, not a row number, once the list has been sorted. The
// list view is therefore asked which row carries that index: a record at index 3 whose row was
// sorted to the top gives 0. Null and unknown records give -1.
int CFontListCtrl::RowOfRecord(const _FontInfo* record) const {
    if (record == nullptr) return -1;
    auto at = std::find(rowRecords_.begin(), rowRecords_.end(), record);
    if (at == rowRecords_.end()) return -1;
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = static_cast<LPARAM>(at - rowRecords_.begin());
    return static_cast<int>(Call(LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

// Null for a missing row and also for search results, which are added without a package item.
HTREEITEM CFontListCtrl::PackageItemOfRow(int row) const {
    const std::size_t index = TextIndex(row);
    return index < rowPackages_.size() ? rowPackages_[index] : nullptr;
}

bool CFontListCtrl::RowChecked(int row) const {
    return (RowState(row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) == kStateChecked;
}

void CFontListCtrl::SetRowChecked(int row, bool on) {
    // Leaving when the box already has the wanted state keeps checkedRows_ exact: a repeated call
    // would otherwise count the same row twice.
    if (row < 0 || row >= Count() || RowChecked(row) == on) return;
    SetRowState(row, on ? kStateChecked : kStateUnchecked, LVIS_STATEIMAGEMASK);
    checkedRows_ += on ? 1 : -1;
    UpdateHeaderImage();
}

// An empty list counts as none checked, because zero is tested before the comparison with the row
// count. With three rows, 2 checked gives some and 3 gives all.
HeaderCheck CFontListCtrl::HeaderState() const {
    if (checkedRows_ <= 0) return kNoneChecked;
    return checkedRows_ >= Count() ? kAllChecked : kSomeChecked;
}

void CFontListCtrl::UpdateHeaderImage() {
    const HeaderCheck state = HeaderState();
    if (state == shownHeader_ || Header() == nullptr) return;
    shownHeader_ = state;
    HDITEMW item{};
    // The current format is read first, so adding the image flag keeps the column's alignment and
    // text flags.
    item.mask = HDI_FORMAT;
    Header_GetItem(Header(), kCheckColumn, &item);
    item.mask = HDI_FORMAT | HDI_IMAGE;
    item.fmt |= HDF_IMAGE;
    // The state is used directly as the image index, so the HeaderCheck values must match the
    // order of the bitmaps loaded in OnAttached.
    item.iImage = state;
    Header_SetItem(Header(), kCheckColumn, &item);
    Header_SetBitmapMargin(Header(), 2);
}

// The search starts after the given row, so -1 begins at the top and the result is in ascending
// row order; it is empty when nothing is selected.
std::vector<int> CFontListCtrl::SelectedRows() const {
    std::vector<int> rows;
    for (int row = static_cast<int>(Call(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); row >= 0;
         row = static_cast<int>(Call(LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) {
        rows.push_back(row);
    }
    return rows;
}

// ---------------------------------------------------------------- filling

void CFontListCtrl::ShowSearchRows(const std::vector<SearchRow>& rows) {
    Clear();
    // With 20 rows they appear one at a time; with 21 redraw is held back until all are in.
    const bool many = rows.size() > kRowsShownOneByOne;
    if (many) BeginFill();
    for (const SearchRow& row : rows) AppendRow(*row.shown, row.checked, nullptr);
    if (many) EndFill();
    // Needed when a caller's own BeginFill is still open: then neither AppendRow nor this EndFill
    // updates the header.
    UpdateHeaderImage();
}

void CFontListCtrl::SortList(int column, bool ascending) {
    if (column < 0 || column >= kColumnCount || Count() < 2) return;
    // Views of one column, placed by stored index so that CompareRows can look them up by lParam.
    // They stay valid because rowTexts_ does not change while the sort runs.
    std::vector<std::wstring_view> texts(rowTexts_.Rows());
    for (std::size_t index = 0; index < texts.size(); ++index) texts[index] = rowTexts_.Text(index, column);
    SortContext context{&texts, ascending};
    Call(LVM_SORTITEMS, reinterpret_cast<WPARAM>(&context), reinterpret_cast<LPARAM>(CompareRows));
    faceRows_.clear();  // row numbers changed
}

// ---------------------------------------------------------------- mouse, keys, drawing

// With full-row selection some list views report the state icon for a click anywhere on the row,
// so the box is also found by where it is drawn: at the start of the first column.
int CFontListCtrl::CheckBoxRowAt(POINT point) const {
    LVHITTESTINFO hit{};
    hit.pt = point;
    const int row = static_cast<int>(Call(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0 || hit.iSubItem != kCheckColumn || (hit.flags & LVHT_ONITEMSTATEICON) == 0) return -1;
    RECT bounds{};
    // The rectangle's left field is also the input that tells LVM_GETITEMRECT which part to
    // measure; the answer overwrites it.
    bounds.left = LVIR_BOUNDS;
    Call(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    int width = 16, height = 20;
    ImageList_GetIconSize(checkImages_.get(), &width, &height);
    // Measured from the row's left edge, so it holds when the list is scrolled sideways. With a
    // picture 16 wide and the row starting at 0, x from 0 to 19 hits the box.
    return point.x < bounds.left + width + kCheckBoxSlack ? row : -1;
}

void CFontListCtrl::TrackHotRow(int row) {
    if (row == hotRow_) return;
    const int previous = hotRow_;
    // The new row is stored before either redraw, so the old row is painted plain and the new one
    // hot. A row of -1 means the mouse is over none and raises no preview.
    hotRow_ = row;
    if (previous >= 0) ListView_RedrawItems(Window(), previous, previous);
    if (row >= 0) {
        ListView_RedrawItems(Window(), row, row);
        if (events_ != nullptr) events_->OnPreviewFace(ItemText(row, kNameColumn));
    }
}

LRESULT CFontListCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE: {
        // Windows reports leaving once per request, so tracking is asked for again on the first
        // move after each WM_MOUSELEAVE.
        if (!trackingMouse_) {
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Window(), 0};
            trackingMouse_ = ::TrackMouseEvent(&track) != FALSE;
        }
        LVHITTESTINFO hit{};
        hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        TrackHotRow(ListView_HitTest(Window(), &hit));
        break;
    }
    case WM_MOUSELEAVE:
        trackingMouse_ = false;
        TrackHotRow(-1);
        break;
    case WM_KEYDOWN:
        // Space asks for the focused row's box to be toggled and is kept from the list view;
        // WM_CHAR below drops the character too, so it does not start a search by typing.
        if (wParam == VK_SPACE) {
            const int row = ListView_GetNextItem(Window(), -1, LVNI_FOCUSED);
            if (row >= 0 && events_ != nullptr) events_->OnRowCheckClicked(row, !RowChecked(row));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L' ') return 0;
        break;
    case WM_SIZE: {
        // The list view adapts to the new size first, so the widths are computed from the settled
        // client area.
        const LRESULT result = CallDefault(message, wParam, lParam);
        ApplyColumnWidths();
        return result;
    }
    case WM_SETFONT:
        return CallDefault(message, KeptFont(wParam, keptFont_), lParam);
    case WM_PAINT:
        if (Count() == 0 && !emptyText_.empty()) {
            PaintEmptyText();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        // The header refuses to resize any column but the face names, so hidden ones stay hidden.
        const auto* header = reinterpret_cast<const NMHEADERW*>(lParam);
        switch (header->hdr.code) {
        case HDN_BEGINTRACKW:
        case HDN_BEGINTRACKA:
        case HDN_DIVIDERDBLCLICKW:
        case HDN_DIVIDERDBLCLICKA:
            if (header->iItem != kNameColumn) return TRUE;
            break;
        default:
            break;
        }
        break;
    }
    case WM_MEASUREITEM:
        // Owner-drawn menu items are measured and drawn through their owner window, which is this
        // list; openMenu_ is set just while the menu is up.
        if (openMenu_ != nullptr && openMenu_->OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return TRUE;
        break;
    case WM_DRAWITEM:
        if (openMenu_ != nullptr && openMenu_->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
        break;
    default:
        break;
    }
    return CallDefault(message, wParam, lParam);
}

// Handles the list's own notifications to its parent, passed back here. True means handled, with
// the answer in result; false leaves the notification to others.
bool CFontListCtrl::HandleReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message != WM_NOTIFY) return false;
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    result = 0;
    switch (header->code) {
    case NM_CUSTOMDRAW:
        result = OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        return true;
    case NM_CLICK: {
        const int row = CheckBoxRowAt(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->ptAction);
        if (row < 0) return true;
        // A click on the box makes its row the single selected and focused one before the switch
        // is requested.
        SetRowState(-1, 0, LVIS_SELECTED);
        SetRowState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        if (events_ != nullptr) events_->OnRowCheckClicked(row, !RowChecked(row));
        return true;
    }
    case NM_RCLICK:
        ShowContextMenu();
        return true;
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
        if (events_ == nullptr) return true;
        if (column == kCheckColumn) {
            // With no rows there is nothing to switch, so the header's box does not respond.
            if (Count() > 0) events_->OnHeaderCheckClicked();
        } else {
            events_->OnSortColumnClicked(column);
        }
        return true;
    }
    case LVN_GETDISPINFOW:
        AnswerTextRequest(reinterpret_cast<NMLVDISPINFOW*>(lParam)->item);
        return true;
    case LVN_DELETEALLITEMS:
        result = TRUE;  // no notice per row while the list is emptied
        return true;
    case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Passes on just the change from unselected to selected, so focus or check box changes do
        // not trigger the preview again.
        const bool selected = (change->uChanged & LVIF_STATE) != 0 && (change->uNewState & LVIS_SELECTED) != 0 &&
                              (change->uOldState & LVIS_SELECTED) == 0;
        if (selected && change->iItem >= 0 && events_ != nullptr) {
            events_->OnPreviewFace(ItemText(change->iItem, kNameColumn));
        }
        return true;
    }
    default:
        return false;
    }
}

void CFontListCtrl::BuildContextMenu(CMenuEx& menu) const {
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) {
        menu.AppendInfoLine(L"폰트를 선택하세요");
        return;
    }
    const _FontInfo* shown = RecordOfRow(selected.front());
    if (shown == nullptr) return;
    const _FontInfo& first = *shown;
    menu.SetInfoFace(first.FONTNAME);
    menu.AppendCommand(ID_SWITCH_SELECTED_ON, L"선택 활성화");
    menu.AppendCommand(ID_SWITCH_SELECTED_OFF, L"선택 해제");
    menu.AppendSeparator();
    menu.AppendCommand(ID_SELECT_ALL_FONTS, L"전체 활성화");
    menu.AppendCommand(ID_DESELECT_ALL_FONTS, L"전체 해제");
    if (selected.size() != 1) return;
    menu.AppendSeparator();
    menu.AppendCommand(ID_CHARACTER_MAP, L"문자표(CharMap)");
    if (!first.IsLocalPackage) menu.AppendCommand(ID_RELOAD_FONT, L"선택 폰트 갱신 / 오류 해결");
    menu.AppendSeparator();
    menu.AppendInfoLine(first.FONTNAME);
    menu.AppendInfoLine(L"타입 : " + first.KIND);
    menu.AppendInfoLine(L"패키지 : " + first.PACKAGENAME);
    menu.AppendInfoLine(L"버전 : " + first.VERSION);
    menu.AppendInfoLine(L"제작자 : " + ItemText(selected.front(), kFoundryColumn));
}

void CFontListCtrl::ShowContextMenu() {
    CMenuEx menu;
    BuildContextMenu(menu);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The menu is a local object, so the pointer is cleared as soon as tracking ends and before
    // the command is raised, whose handling may bring further messages to this window.
    openMenu_ = &menu;
    const int command = menu.Track(Window(), cursor);
    openMenu_ = nullptr;
    if (command != 0 && events_ != nullptr) events_->OnListCommand(command);
}

// Returns a font the cache owns, so callers must not delete it or keep it past a later call, which
// may empty the cache. The fonts derive from the window's font and are dropped when that changes.
HFONT CFontListCtrl::RowFaceFont(const std::wstring& face, int height) {
    HFONT base = FontOf(Window());
    if (base != faceFontsBase_) {
        faceFonts_.clear();
        faceFontsBase_ = base;
    }
    if (faceFonts_.size() > 256) faceFonts_.clear();  // a long scroll through many faces
    // The line break keeps face and height apart: without it "A1" at height 2 and "A" at height 12
    // would both give "A12".
    const std::wstring key = face + L'\n' + std::to_wstring(height);
    auto found = faceFonts_.find(key);
    if (found == faceFonts_.end()) {
        found = faceFonts_.emplace(key, DeriveFont(base, FontChange{face, height, CLEARTYPE_QUALITY, DEFAULT_CHARSET}))
                    .first;
    }
    return found->second.get();
}

LRESULT CFontListCtrl::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Asks for a notification per row; without it the stages below would not arrive.
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        const int row = static_cast<int>(draw.nmcd.dwItemSpec);
        const bool hot = row == hotRow_;
        const bool selected = (RowState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        HFONT font = nullptr;
        if (TheAppState().profile.fontPreview && RowChecked(row)) font = RowFaceFont(ItemText(row, kNameColumn), 12);
        // Comes after the preview choice so that a hot or selected row gets the larger size 13
        // whether or not its box is checked.
        if (hot || selected) font = RowFaceFont(ItemText(row, kNameColumn), 13);
        if (selected) {
            // The skin's selection instead of the system's.
            draw.nmcd.uItemState &= ~static_cast<UINT>(CDIS_SELECTED);
            draw.clrText = skin::kText;
            draw.clrTextBk = kSelectedBack;
        }
        // Tested after the selection, so a row that is both selected and hot takes the hot
        // colours.
        if (hot) {
            draw.clrText = kHotText;
            draw.clrTextBk = kHotBack;
        }
        LRESULT result = CDRF_NOTIFYPOSTPAINT;
        if (font != nullptr) {
            ::SelectObject(draw.nmcd.hdc, font);
            // Tells the list view that the font in the device context was replaced, so it uses the
            // new one for this row.
            result |= CDRF_NEWFONT;
        }
        return result;
    }
    case CDDS_ITEMPOSTPAINT: {
        const int row = static_cast<int>(draw.nmcd.dwItemSpec);
        RECT bounds{};
        bounds.left = LVIR_BOUNDS;
        Call(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        const int icon = IsOpenTypeFile(ItemText(row, kFileNameColumn)) ? 1 : 0;
        // The check box picture is 16 wide and the icon 13, so the icon covers 20 to 33 and fits
        // within the first column's 35.
        ImageList_Draw(typeIcons_.get(), icon, draw.nmcd.hdc, bounds.left + 20, bounds.top + 2, ILD_TRANSPARENT);
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

void CFontListCtrl::PaintEmptyText() {
    winkit::PaintDc paint(Window());
    RECT client{};
    ::GetClientRect(Window(), &client);
    RECT header{};
    if (Header() != nullptr && ::IsWindowVisible(Header())) ::GetWindowRect(Header(), &header);
    // The rectangle is in screen coordinates, but its height is all that counts: a header from 200
    // to 224 moves the top down by 24. Without a visible header it is all zero and the whole
    // client area is used.
    client.top += header.bottom - header.top;
    winkit::BrushHandle surface(::CreateSolidBrush(skin::kSurface));
    ::FillRect(paint.get(), &client, surface.get());
    winkit::SelectGuard font(paint.get(), FontOf(Window()));
    ::SetBkMode(paint.get(), TRANSPARENT);
    ::SetTextColor(paint.get(), skin::kTextSecondary);
    RECT text = client;
    ::InflateRect(&text, -16, 0);
    ::DrawTextW(paint.get(), emptyText_.c_str(), static_cast<int>(emptyText_.size()), &text,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace glyphard

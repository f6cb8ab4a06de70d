#pragma once
// The font list (control 1002): one row per face of the group or package chosen in the tree,
// or of a search, with a check box. A view: it draws its rows and raises events (a box clicked,
// the header's box, a column, the menu); the browser decides what they switch and tells the
// list what to show. Each row points at the record it shows (a package's record in the group
// tree, or a record of the library's maps for a search): whoever empties the tree or erases
// from the maps empties the list first. Columns 2..8 are hidden in the compact layout.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Glyphard/browser/ImageLists.h"
#include "Glyphard/browser/model/FontSearch.h"
#include "Glyphard/browser/model/RowTexts.h"
#include "winkit/Gdi.h"
#include "winkit/ListView.h"


namespace glyphard {

class CMenuEx;

enum FontListColumn : int {
    kCheckColumn = 0,
    kNameColumn = 1,
    kTypeColumn = 2,
    kPackageColumn = 3,
    kFoundryColumn = 4,
    kVersionColumn = 5,
    kFileNameColumn = 6,
    kFileSizeColumn = 7,
    kGroupColumn = 8,
    kColumnCount = 9,
};

// The header's box over the check column: the image it shows.
enum HeaderCheck : int { kNoneChecked = 0, kAllChecked = 1, kSomeChecked = 2 };

inline constexpr wchar_t kFoundryName[] = L"Hanvara";

class IFontListEvents {
public:
    virtual ~IFontListEvents() = default;
    virtual void OnRowCheckClicked(int row, bool newState) = 0;
    virtual void OnHeaderCheckClicked() = 0;
    virtual void OnSortColumnClicked(int column) = 0;
    // The row under the mouse or the selected row changed: its face goes to the preview.
    virtual void OnPreviewFace(const std::wstring& face) = 0;
    // A command of the right-click menu for the selected rows.
    virtual void OnListCommand(int command) = 0;
};

class CFontListCtrl : public winkit::ListView {
public:
    CFontListCtrl() = default;
    ~CFontListCtrl() override;

    void SetEventHandler(IFontListEvents* events) { events_ = events; }
    // A line drawn in the middle of the list while it has no rows (empty: none).
    void SetEmptyText(const std::wstring& text);
    // The control's font from now on, whatever font its parent hands out later.
    void KeepFont(HFONT font) {
        keptFont_ = font;
        ::SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    const std::wstring& EmptyText() const noexcept { return emptyText_; }

    // --- filling ---
    void Clear();
    // A fill appends its rows between these, in one repaint.
    void BeginFill();
    void EndFill();
    // A new last row showing `record` (which must outlive the row); -1 when it was not added.
    int AppendRow(const library::_FontInfo& record, bool checked, HTREEITEM packageItem);
    // The row of a face listed since the list was last emptied or sorted; -1 when there is none.
    int RowOfFace(const std::wstring& face) const;
    // The row shows another record of its face (the duplicate-face rule chose it).
    void ShowRecord(int row, const library::_FontInfo& record);
    void ShowSearchRows(const std::vector<SearchRow>& rows);

    // --- rows ---
    // These go to the list's own procedure rather than through the subclass chain.
    int Count() const;
    std::wstring ItemText(int row, int column) const;
    LPARAM ItemData(int row) const;
    // The record the row shows; null for a row that does not exist.
    const library::_FontInfo* RecordOfRow(int row) const;
    // The row showing that record; -1 when none does.
    int RowOfRecord(const library::_FontInfo* record) const;
    // What a click meant, kept while its action waits: the rows it saw may be gone by then.
    struct RowRef {
        unsigned generation = 0;
        const library::_FontInfo* record = nullptr;
    };
    RowRef RefOfRow(int row) const { return RowRef{generation_, RecordOfRow(row)}; }
    // The list has not been emptied since and still shows the record.
    bool Holds(const RowRef& ref) const { return ref.generation == generation_ && RowOfRecord(ref.record) >= 0; }
    // Counts the times the list was emptied.
    unsigned Generation() const noexcept { return generation_; }
    HTREEITEM PackageItemOfRow(int row) const;
    bool RowChecked(int row) const;
    void SetRowChecked(int row, bool on);
    int CheckedCount() const noexcept { return checkedRows_; }
    HeaderCheck HeaderState() const;
    std::vector<int> SelectedRows() const;

    void SortList(int column, bool ascending);
    // The right-click menu for the rows selected now.
    void BuildContextMenu(CMenuEx& menu) const;
    // The compact layout shows only the face names; the detailed one adds type, package,
    // version and size.
    void SetDetailedLayout(bool detailed);
    bool DetailedLayout() const noexcept { return detailed_; }

protected:
    void OnAttached() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // The list view's own procedure, for the messages it answers itself: a fill sends tens of
    // thousands, and under Wine each one through a subclass chain costs a round trip to the
    // server (the chain lives in window properties).
    LRESULT Call(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // The index of the row's texts (the row's item data), stable while the list is sorted.
    std::size_t TextIndex(int row) const;
    UINT RowState(int row, UINT mask) const;
    void SetRowState(int row, UINT state, UINT mask);
    void SetRedraw(bool on);
    void StoreTexts(std::size_t index, const library::_FontInfo& font);
    void AnswerTextRequest(LVITEMW& item) const;
    void UpdateHeaderImage();
    void ApplyColumnWidths();
    void TrackHotRow(int row);
    int CheckBoxRowAt(POINT point) const;
    void ShowContextMenu();
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    HFONT RowFaceFont(const std::wstring& face, int height);
    void PaintEmptyText();

    WNDPROC listProc_ = nullptr;
    HFONT keptFont_ = nullptr;
    IFontListEvents* events_ = nullptr;
    ImageListHandle checkImages_;
    ImageListHandle typeIcons_;
    std::vector<HTREEITEM> rowPackages_;         // row item data indexes this
    std::vector<const library::_FontInfo*> rowRecords_;  // and this
    RowTexts rowTexts_{kColumnCount};           // and this
    // Face -> row since the list was emptied or sorted; the names are those of the records shown.
    std::unordered_map<std::wstring_view, int> faceRows_;
    int checkedRows_ = 0;
    HeaderCheck shownHeader_ = kNoneChecked;
    int hotRow_ = -1;
    bool trackingMouse_ = false;
    bool detailed_ = false;
    std::wstring emptyText_;
    std::unordered_map<std::wstring, winkit::FontHandle> faceFonts_;  // face and height -> font
    HFONT faceFontsBase_ = nullptr;
    CMenuEx* openMenu_ = nullptr;  // while the right-click menu is open
    int fillDepth_ = 0;
    unsigned generation_ = 0;
};

}  // namespace glyphard

#pragma once
// The font list (control 1002): one row per face of the group or package chosen in the tree,
// or of a search, with a check box that switches the font on or off. Columns 2..8 are hidden in
// the compact layout; they carry what a row's record is rebuilt from.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ImageLists.h"
#include "model/FontSearch.h"
#include "winkit/Gdi.h"
#include "winkit/ListView.h"

class CPackage;
class FontRegistrationEngine;
class IProgressView;
struct PackageNode;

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

// What the list switches fonts with.
struct FontListServices {
    CPackage* library = nullptr;
    FontRegistrationEngine* registration = nullptr;
};

class CFontListCtrl : public winkit::ListView {
public:
    CFontListCtrl() = default;
    ~CFontListCtrl() override;

    void SetServices(const FontListServices& services) { services_ = services; }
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
    // Empties the list and the library's table of listed faces.
    void Clear();
    // Appends the package's faces; a face listed already follows the duplicate-face rule.
    // Returns how many records were active when first listed. The package must stay as it is
    // while its rows are listed (the list is emptied before the tree is cleared).
    int FillFromPackage(const PackageNode& package, HTREEITEM packageItem);
    void ShowSearchRows(const std::vector<SearchRow>& rows);

    // --- rows ---
    // These go to the list's own procedure rather than through the subclass chain.
    int Count() const;
    std::wstring ItemText(int row, int column) const;
    LPARAM ItemData(int row) const;
    _FontInfo RecordFromRow(int row) const;
    HTREEITEM PackageItemOfRow(int row) const;
    bool RowChecked(int row) const;
    void SetRowChecked(int row, bool on);
    int CheckedCount() const noexcept { return checkedRows_; }
    HeaderCheck HeaderState() const;
    std::vector<int> SelectedRows() const;

    // --- switching ---
    // The on/off switch of one row; false when switching on failed (the box stays).
    bool ToggleRow(int row, bool currentlyChecked);
    // Every row whose box differs, with the progress window. `stop` runs after each row (it lets
    // waiting messages through); when it says so the rest is left. False when stopped.
    bool SetAllRows(bool on, IProgressView& progress, bool windowShown, const std::function<bool()>& stop);
    void SetSelectedRows(bool on);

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
    void SetText(int row, int column, const std::wstring& text);
    UINT RowState(int row, UINT mask) const;
    void SetRowState(int row, UINT state, UINT mask);
    void SetRedraw(bool on);
    int AppendRow(const _FontInfo& font, bool checked, HTREEITEM packageItem);
    void WriteRow(int row, const _FontInfo& font);
    bool SwitchRow(int row, bool on);
    void UpdateHeaderImage();
    void ApplyColumnWidths();
    void TrackHotRow(int row);
    int CheckBoxRowAt(POINT point) const;
    void ShowContextMenu();
    void ApplyDuplicateRule(int row, const _FontInfo& added);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    HFONT RowFaceFont(const std::wstring& face, int height);
    void PaintEmptyText();

    WNDPROC listProc_ = nullptr;
    HFONT keptFont_ = nullptr;
    FontListServices services_;
    IFontListEvents* events_ = nullptr;
    ImageListHandle checkImages_;
    ImageListHandle typeIcons_;
    std::vector<HTREEITEM> rowPackages_;  // row item data indexes this
    // Face -> row for the current fill; the names are those of the tree's records.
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
    bool duplicatesSwitched_ = false;    // the current fill changed registrations
};

}  // namespace glyphard

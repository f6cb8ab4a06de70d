#pragma once
// Thin wrapper of a list-view control (LVM_* messages).

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "winkit/Control.h"

namespace winkit {

class ListView : public Control {
public:
    int Count() const { return ListView_GetItemCount(Window()); }
    // The macro sends a zero mask, so this replaces the whole extended style: bits left out of
    // `style` are turned off.
    void SetExtendedStyle(DWORD style) { ListView_SetExtendedListViewStyle(Window(), style); }
    int InsertColumn(int index, const wchar_t* text, int width, int format = LVCFMT_LEFT) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(text);
        column.cx = width;
        column.fmt = format;
        // Ties the column to the subitem of the same number, which SetItemText and ItemText then
        // address.
        column.iSubItem = index;
        return static_cast<int>(::SendMessageW(Window(), LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column)));
    }
    // Returns the row's real index, which can differ from `index` in a sorting list, or -1 on
    // failure. Use the returned value for SetItemText.
    int InsertItem(int index, const std::wstring& text, LPARAM data = 0) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = index;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        item.lParam = data;
        return static_cast<int>(::SendMessageW(Window(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    void SetItemText(int index, int column, const std::wstring& text) {
        ListView_SetItemText(Window(), index, column, const_cast<wchar_t*>(text.c_str()));
    }
    std::wstring ItemText(int index, int column) const {
        // Holds 1023 characters and the terminator; longer text comes back cut.
        wchar_t buffer[1024] = {};
        ListView_GetItemText(Window(), index, column, buffer, 1024);
        return buffer;
    }
    LPARAM ItemData(int index) const {
        // Zeroed first, so a row that does not exist yields 0, the same as a row inserted without
        // data.
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        ::SendMessageW(Window(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return item.lParam;
    }
    bool Checked(int index) const { return ListView_GetCheckState(Window(), index) != 0; }
    void SetChecked(int index, bool on) { ListView_SetCheckState(Window(), index, on ? TRUE : FALSE); }
    // The search starts after `after`, so -1 includes row 0. Pass each result back in to walk the
    // selection until -1 comes back.
    int NextSelected(int after = -1) const { return ListView_GetNextItem(Window(), after, LVNI_SELECTED); }
    void DeleteAll() { ListView_DeleteAllItems(Window()); }
    HIMAGELIST SetImageList(HIMAGELIST list, int kind) { return ListView_SetImageList(Window(), list, kind); }
    HWND Header() const { return ListView_GetHeader(Window()); }
};

}  // namespace winkit

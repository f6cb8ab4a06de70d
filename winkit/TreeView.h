#pragma once
// Thin wrapper of a tree-view control (TVM_* messages).

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "winkit/Control.h"

namespace winkit {

class TreeView : public Control {
public:
    // Returns null when the insertion fails. The control copies the text, but keeps data as a bare
    // value, so whatever a pointer in it refers to stays the caller's to keep alive and free.
    HTREEITEM Insert(HTREEITEM parent, const std::wstring& text, LPARAM data = 0, HTREEITEM after = TVI_LAST) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = parent;
        insert.hInsertAfter = after;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<wchar_t*>(text.c_str());
        insert.item.lParam = data;
        return reinterpret_cast<HTREEITEM>(
            ::SendMessageW(Window(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    HTREEITEM Root() const { return TreeView_GetRoot(Window()); }
    HTREEITEM Child(HTREEITEM item) const { return TreeView_GetChild(Window(), item); }
    HTREEITEM Next(HTREEITEM item) const { return TreeView_GetNextSibling(Window(), item); }
    HTREEITEM Parent(HTREEITEM item) const { return TreeView_GetParent(Window(), item); }
    HTREEITEM Selection() const { return TreeView_GetSelection(Window()); }
    void Select(HTREEITEM item) { TreeView_SelectItem(Window(), item); }
    void Expand(HTREEITEM item) { TreeView_Expand(Window(), item, TVE_EXPAND); }
    // The macro gives -1 for an item without a check box, so comparing with 1 keeps that from
    // counting as checked.
    bool Checked(HTREEITEM item) const { return TreeView_GetCheckState(Window(), item) == 1; }
    void SetChecked(HTREEITEM item, bool on) { TreeView_SetCheckState(Window(), item, on ? TRUE : FALSE); }
    // The zeroed structure makes a failed query return 0, the same as an item inserted with the
    // default data.
    LPARAM ItemData(HTREEITEM item) const {
        TVITEMW data{};
        data.mask = TVIF_PARAM;
        data.hItem = item;
        ::SendMessageW(Window(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        return data.lParam;
    }
    // Holds at most 511 characters and the terminator; longer text is cut.
    std::wstring ItemText(HTREEITEM item) const {
        wchar_t buffer[512] = {};
        TVITEMW data{};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = buffer;
        data.cchTextMax = 512;
        ::SendMessageW(Window(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        return buffer;
    }
    void SetItemHeight(int pixels) { TreeView_SetItemHeight(Window(), pixels); }
    void DeleteAll() { TreeView_DeleteAllItems(Window()); }
};

}  // namespace winkit

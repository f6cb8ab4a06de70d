/*
 * Drives tree and list controls in another process from a test. A call that passes a structure
 * writes it into one block of memory held in the target, sends the message with that block's
 * address, and reads the answer back out. All such calls share the block, so each result is copied
 * out before the next call overwrites it, and calls must not overlap. Check Ready() before using
 * them. Both processes need the same pointer size, because the structures are copied as they are
 * laid out here. Clicks work differently: they are posted at points worked out from the rectangles
 * read this way.
 */
#pragma once
// Reading the tree and list of another process's window: the messages that carry pointers get
// memory in that process; the others are sent as they are.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace browser_test {

class RemoteControls {
public:
    // Either step can fail. Without a process handle no memory is asked for, and in both cases
    // memory_ stays null, which is what Ready() reports.
    explicit RemoteControls(DWORD process)
        : process_(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process)) {
        if (process_ != nullptr) {
            memory_ = ::VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        }
    }
    ~RemoteControls() {
        // MEM_RELEASE requires a size of 0 and frees the whole reservation. It comes before
        // CloseHandle because the call still needs the process handle.
        if (memory_ != nullptr) ::VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
        if (process_ != nullptr) ::CloseHandle(process_);
    }
    // A copy would free the same block and close the same handle a second time.
    RemoteControls(const RemoteControls&) = delete;
    RemoteControls& operator=(const RemoteControls&) = delete;

    bool Ready() const { return memory_ != nullptr; }

    // --- tree ---
    std::vector<HTREEITEM> Children(HWND tree, HTREEITEM parent) const {
        std::vector<HTREEITEM> items;
        // A null parent stands for the top level, so the same loop serves roots and children. An
        // item without children gives an empty vector.
        HTREEITEM item = parent == nullptr ? TreeView_GetRoot(tree) : TreeView_GetChild(tree, parent);
        for (; item != nullptr; item = TreeView_GetNextSibling(tree, item)) items.push_back(item);
        return items;
    }
    std::wstring TreeText(HWND tree, HTREEITEM item) {
        TVITEMW data{};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        // This pointer is valid only in the target process; here it is just a number to pass along
        // and must not be dereferenced.
        data.pszText = Remote<wchar_t>(kTextOffset);
        data.cchTextMax = kTextChars;
        Put(data);
        ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(memory_));
        return Text();
    }
    bool TreeChecked(HWND tree, HTREEITEM item) const {
        // The state image index sits in bits 12 to 15. Index 1 is an unchecked box and 2 a checked
        // one: 0x2000 >> 12 is 2. An item without a box has index 0 and counts as unchecked.
        return (::SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK) >> 12) == 2;
    }
    // The item's label rectangle (client coordinates).
    RECT TreeLabel(HWND tree, HTREEITEM item) {
        // The message takes the item in the rectangle's place.
        Put(item);
        ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(memory_));
        // The control has overwritten the item handle with the rectangle. It does so only for an
        // item that is visible, so parents must be expanded first.
        return Get<RECT>();
    }
    // With no package the first top-level item of that text is returned. Otherwise its children
    // are searched, and if none matches the loop goes on to a later top-level item with the same
    // text. Null means nothing matched.
    HTREEITEM Find(HWND tree, const std::wstring& top, const std::wstring& package = L"") {
        for (HTREEITEM item : Children(tree, nullptr)) {
            if (TreeText(tree, item) != top) continue;
            if (package.empty()) return item;
            for (HTREEITEM child : Children(tree, item)) {
                if (TreeText(tree, child) == package) return child;
            }
        }
        return nullptr;
    }

    // --- list ---
    int Rows(HWND list) const { return static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }
    bool RowChecked(HWND list, int row) const {
        return (::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK) >> 12) == 2;
    }
    std::wstring ListText(HWND list, int row, int column) {
        LVITEMW data{};
        // Only the column goes into the structure; the row travels in the message's first
        // parameter.
        data.iSubItem = column;
        data.pszText = Remote<wchar_t>(kTextOffset);
        data.cchTextMax = kTextChars;
        Put(data);
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory_));
        return Text();
    }
    std::vector<std::wstring> Faces(HWND list) {
        std::vector<std::wstring> faces;
        for (int row = 0; row < Rows(list); ++row) faces.push_back(ListText(list, row, 1));
        return faces;
    }
    RECT RowBounds(HWND list, int row) {
        RECT rect{};
        // The message reads which part of the row is wanted from the rectangle's left field, then
        // overwrites all four fields with the answer.
        rect.left = LVIR_BOUNDS;
        Put(rect);
        ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory_));
        return Get<RECT>();
    }

    // --- clicks, posted as the mouse leaves them in the program's queue ---
    static void Click(HWND control, POINT at) {
        ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ::PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    void ClickTreeCheckBox(HWND tree, HTREEITEM item) {
        const RECT label = TreeLabel(tree, item);
        // The state image is drawn left of the label, so the point lies outside the label. A label
        // with left 40, top 20 and bottom 36 is clicked at (32, 28).
        Click(tree, POINT{label.left - 8, (label.top + label.bottom) / 2});
    }
    void ClickTreeLabel(HWND tree, HTREEITEM item) {
        const RECT label = TreeLabel(tree, item);
        Click(tree, POINT{label.left + 4, (label.top + label.bottom) / 2});
    }
    void ClickRowCheckBox(HWND list, int row) {
        const RECT bounds = RowBounds(list, row);
        Click(list, POINT{bounds.left + 10, (bounds.top + bounds.bottom) / 2});
    }

private:
    static constexpr SIZE_T kSize = 8192;
    // Structures go at the start of the block and text at byte 1024, so neither overwrites the
    // other. The text takes 1024 two-byte characters and ends at byte 3072, well within kSize.
    static constexpr SIZE_T kTextOffset = 1024;
    static constexpr int kTextChars = 1024;

    template <typename T>
    T* Remote(SIZE_T offset) const {
        return reinterpret_cast<T*>(static_cast<char*>(memory_) + offset);
    }
    template <typename T>
    void Put(const T& value) {
        SIZE_T written = 0;
        ::WriteProcessMemory(process_, memory_, &value, sizeof(T), &written);
    }
    template <typename T>
    T Get() const {
        // Zeroed first, so a read that copies nothing returns zeros.
        T value{};
        SIZE_T read = 0;
        ::ReadProcessMemory(process_, memory_, &value, sizeof(T), &read);
        return value;
    }
    std::wstring Text() const {
        // One character more than is read, so the text has a terminator even when all 1024
        // characters were filled.
        std::vector<wchar_t> text(kTextChars + 1, L'\0');
        SIZE_T read = 0;
        ::ReadProcessMemory(process_, Remote<wchar_t>(kTextOffset), text.data(), kTextChars * sizeof(wchar_t), &read);
        return text.data();
    }

    HANDLE process_ = nullptr;
    void* memory_ = nullptr;
};

}  // namespace browser_test

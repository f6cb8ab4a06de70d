#include "SkinHookMap.h"

#include <unordered_map>
#include <vector>

#include "ImgDialogBase.h"
#include "winkit/Reflection.h"

namespace glyphard::skin_hooks {
namespace {

struct HookEntry {
    WNDPROC previous;
    CImgDialogBase* owner;
};

std::unordered_map<HWND, HookEntry>& Map() {
    static std::unordered_map<HWND, HookEntry> map;
    return map;
}

bool ComposesOn(UINT message) {
    return message == WM_PAINT || message == WM_CAPTURECHANGED || winkit::IsControlColorMessage(message);
}

LRESULT CALLBACK HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = Map().find(window);
    if (found == Map().end()) return ::DefWindowProcW(window, message, wParam, lParam);
    const HookEntry entry = found->second;
    const LRESULT result = ::CallWindowProcW(entry.previous, window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        Map().erase(window);
        return result;
    }
    // The window may have been unhooked while its procedure ran (its dialog is closing).
    if (ComposesOn(message) && Map().count(window) != 0) entry.owner->RenderLayered();
    return result;
}

void Hook(HWND window, CImgDialogBase* owner) {
    if (Map().count(window) != 0) return;
    auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookProc)));
    if (previous != nullptr) Map()[window] = HookEntry{previous, owner};
}

void Unhook(HWND window) {
    auto found = Map().find(window);
    if (found == Map().end()) return;
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)) == &HookProc) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.previous));
    }
    Map().erase(found);
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

std::vector<HWND> TreeOf(HWND root) {
    std::vector<HWND> windows{root};
    ::EnumChildWindows(root, &CollectChild, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace

void SubclassTree(HWND root, CImgDialogBase* owner) {
    for (HWND window : TreeOf(root)) Hook(window, owner);
}

void UnhookTree(HWND root) {
    for (HWND window : TreeOf(root)) Unhook(window);
}

bool IsHooked(HWND window) { return Map().count(window) != 0; }

}  // namespace glyphard::skin_hooks

#include "Glyphard/skin/SkinHookMap.h"

#include <commctrl.h>

#include <unordered_map>
#include <vector>

#include "Glyphard/skin/ImgDialogBase.h"
#include "winkit/Reflection.h"

namespace glyphard::skin_hooks {
namespace {

// The common controls' subclass chain lets a control object attached before or after the hook
// stay in the chain when the hook goes. The map says which dialog owns a hooked window.
constexpr UINT_PTR kHookId = 0x534B4E48;  // "SKNH"

std::unordered_map<HWND, CImgDialogBase*>& Owners() {
    static std::unordered_map<HWND, CImgDialogBase*> owners;
    return owners;
}

bool ComposesOn(UINT message) {
    return message == WM_PAINT || message == WM_CAPTURECHANGED || winkit::IsControlColorMessage(message);
}

LRESULT CALLBACK HookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, &HookProc, kHookId);
        Owners().erase(window);
        return result;
    }
    // Looked up afresh: the window may have been unhooked while its procedure ran (its dialog
    // closing).
    if (ComposesOn(message)) {
        auto found = Owners().find(window);
        if (found != Owners().end()) found->second->RenderLayered();
    }
    return result;
}

void Hook(HWND window, CImgDialogBase* owner) {
    if (Owners().count(window) != 0) return;
    if (::SetWindowSubclass(window, &HookProc, kHookId, 0)) Owners()[window] = owner;
}

void Unhook(HWND window) {
    if (Owners().erase(window) != 0) ::RemoveWindowSubclass(window, &HookProc, kHookId);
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

bool IsHooked(HWND window) { return Owners().count(window) != 0; }

}  // namespace glyphard::skin_hooks

#include "Glyphard/packages/DialogKeyGuard.h"

#include <algorithm>
#include <vector>

namespace glyphard {
namespace {

// Per thread: the guarded dialogs and the filter that serves them while there are any.
thread_local std::vector<HWND> t_guarded;
thread_local HHOOK t_filter = nullptr;

bool IsGuarded(HWND window) {
    // A key message names the focused control, hence the step up to its root. GA_ROOT follows
    // parents, not owners, so a message box owned by the dialog keeps its keys.
    HWND root = window != nullptr ? ::GetAncestor(window, GA_ROOT) : nullptr;
    return root != nullptr && std::find(t_guarded.begin(), t_guarded.end(), root) != t_guarded.end();
}

LRESULT CALLBACK FilterMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && IsSwallowedDialogKey(*reinterpret_cast<const MSG*>(lParam))) return TRUE;
    return ::CallNextHookEx(t_filter, code, wParam, lParam);
}

}  // namespace

bool IsSwallowedDialogKey(const MSG& message) {
    const bool key = (message.message == WM_KEYDOWN && (message.wParam == VK_ESCAPE || message.wParam == VK_RETURN)) ||
                     (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4);
    return key && IsGuarded(message.hwnd);
}

void DialogKeyGuard::Arm(HWND dialog) {
    Disarm();
    if (dialog == nullptr) return;
    dialog_ = dialog;
    t_guarded.push_back(dialog);
    if (t_filter == nullptr) t_filter = ::SetWindowsHookExW(WH_MSGFILTER, &FilterMessage, nullptr, ::GetCurrentThreadId());
}

void DialogKeyGuard::Disarm() {
    if (dialog_ == nullptr) return;
    std::erase(t_guarded, dialog_);
    dialog_ = nullptr;
    if (t_guarded.empty() && t_filter != nullptr) {
        ::UnhookWindowsHookEx(t_filter);
        t_filter = nullptr;
    }
}

}  // namespace glyphard

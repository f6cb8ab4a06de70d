#pragma once
// Keeps a modal dialog open against Escape, Enter and Alt+F4: it ends only through its own
// buttons. The keys are taken out of the dialog's message loop (a message filter of the
// thread) before the dialog manager turns them into commands.

#include <windows.h>

namespace glyphard {

class DialogKeyGuard {
public:
    DialogKeyGuard() = default;
    ~DialogKeyGuard() { Disarm(); }
    DialogKeyGuard(const DialogKeyGuard&) = delete;
    DialogKeyGuard& operator=(const DialogKeyGuard&) = delete;

    // From WM_INITDIALOG until Disarm (WM_DESTROY) or destruction.
    void Arm(HWND dialog);
    void Disarm();

private:
    HWND dialog_ = nullptr;
};

// Escape, Enter or Alt+F4 pressed in the window tree of a guarded dialog.
bool IsSwallowedDialogKey(const MSG& message);

}  // namespace glyphard

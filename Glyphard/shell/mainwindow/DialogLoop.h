#pragma once
// The main window's modal loop: the window is created modeless and this loop runs its messages,
// so that every message can be offered to the window's own pre-translation first (the keys
// the dialog must not act on), as the system's dialog loop would not allow.

#include <windows.h>

#include <functional>

namespace glyphard {

// Runs until `ended()` is true or WM_QUIT arrives (it is left in the queue for nobody: the
// program ends after the loop). Each message goes to `preTranslate` (true: consumed), then to
// the dialog's keyboard handling, then to its window.
void RunDialogLoop(HWND dialog, const std::function<bool(const MSG&)>& preTranslate,
                   const std::function<bool()>& ended);

}  // namespace glyphard

#pragma once
// The process-wide record of every window whose procedure a skinned dialog has hooked: the
// previous procedure and the dialog that owns the window. User-interface thread only.

#include <windows.h>

namespace glyphard {

class CImgDialogBase;

namespace skin_hooks {

// Hooks `root` and, recursively, every descendant window; each gets `owner`.
void SubclassTree(HWND root, CImgDialogBase* owner);
// Restores the previous procedures of `root` and its descendants and forgets them.
void UnhookTree(HWND root);
// True when `window` is in the map.
bool IsHooked(HWND window);

}  // namespace skin_hooks
}  // namespace glyphard

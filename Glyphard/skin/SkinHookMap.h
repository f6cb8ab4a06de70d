#pragma once
// The hooks a skinned dialog puts on itself and every window inside it, so that a paint or a
// change of capture anywhere recomposes the dialog's layered picture. Each hook joins the
// window's subclass chain and carries the dialog that owns the window.

#include <windows.h>

namespace glyphard {

class CImgDialogBase;

namespace skin_hooks {

// Hooks `root` and, recursively, every descendant window; each gets `owner`.
void SubclassTree(HWND root, CImgDialogBase* owner);
// Takes the hooks off `root` and its descendants; other subclasses stay.
void UnhookTree(HWND root);
// True when `window` carries a dialog's hook.
bool IsHooked(HWND window);

}  // namespace skin_hooks
}  // namespace glyphard

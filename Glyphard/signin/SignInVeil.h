#pragma once
// The sign-in picture over the main window while a sign-in runs: a layered window that neither
// takes the focus nor the mouse, laid over the owner's client area at its origin.

#include <windows.h>

#include "winkit/Window.h"

namespace glyphard {

class SignInVeil final : public winkit::Window {
public:
    // Shows the picture over `owner` when the owner is visible; nothing otherwise.
    void Show(HWND owner);
    void Hide();
    bool Shown() const noexcept { return Handle() != nullptr; }
};

}  // namespace glyphard

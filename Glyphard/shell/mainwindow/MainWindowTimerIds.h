#pragma once
// The main window's own timer beside those of the parts' table (parts/MainWindowHost.h).

#include <windows.h>

namespace glyphard {

// A library reload that a running font loading pass held back is tried again this often.
inline constexpr UINT_PTR kReloadRetryTimer = 6;
inline constexpr UINT kReloadRetryMs = 250;

// A page's web content is made and navigated when this timer fires: after the window's waiting
// messages, and after the start's slices.
inline constexpr UINT_PTR kWebPageTimer = 7;
inline constexpr UINT kWebPageDelayMs = 50;

}  // namespace glyphard

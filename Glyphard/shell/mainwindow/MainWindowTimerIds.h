#pragma once
// The main window's own timer beside those of the parts' table (parts/MainWindowHost.h).

#include <windows.h>

namespace glyphard {

// A library reload that a running font loading pass held back is tried again this often.
inline constexpr UINT_PTR kReloadRetryTimer = 6;
inline constexpr UINT kReloadRetryMs = 250;

}  // namespace glyphard

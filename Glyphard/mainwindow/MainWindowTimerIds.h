#pragma once
// The main window's own timers beside those of the parts' table (parts/IMainWindowHost.h).

#include <windows.h>

namespace glyphard {

// The close waits this long for a kept library action (the start-up pass's worker) that does not
// let go; the action gives up waiting itself sooner, this is the last resort.
inline constexpr UINT_PTR kCloseWaitTimer = 6;
inline constexpr UINT kCloseWaitMs = 15000;

// A deferred save that failed is tried again this many times, then given up (and logged).
inline constexpr int kDeferredSaveAttempts = 5;

// A page's web content is made and navigated when this timer fires: after the window's waiting
// messages, and after the start's slices.
inline constexpr UINT_PTR kWebPageTimer = 7;
inline constexpr UINT kWebPageDelayMs = 50;

}  // namespace glyphard

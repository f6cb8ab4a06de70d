#pragma once
// The process-wide cancel flag: set by the window's cancel buttons, read by the worker and the
// download callback. Cancelling stops the downloads; the install phase, once begun, runs to its
// end.

#include <atomic>

namespace glyphard::updater {

extern std::atomic<bool> UpdateCancelled;

}  // namespace glyphard::updater

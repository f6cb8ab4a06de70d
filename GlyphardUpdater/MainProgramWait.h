#pragma once
// The main program ends right after it starts the updater; nothing of it is replaced while it
// still runs. Its single-instance mutex lives as long as the process.

#include <chrono>

namespace glyphard::updater {

inline constexpr std::chrono::seconds kMainProgramWait{60};

// True once no process holds the main program's mutex; false when it is still there after
// `limit`.
bool WaitForMainProgramToEnd(std::chrono::milliseconds limit);

}  // namespace glyphard::updater

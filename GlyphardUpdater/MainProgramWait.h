#pragma once
// The main program ends right after it starts the updater; nothing of it is replaced while it
// still runs. It is known by its process: the program file of this folder, which no one but an
// administrator can put there. (Its single-instance name any program can take first.)

#include <chrono>

namespace glyphard::updater {

inline constexpr std::chrono::seconds kMainProgramWait{60};

// True once no process runs the main program of the updater's own folder; false when one still
// does after `limit`.
bool WaitForMainProgramToEnd(std::chrono::milliseconds limit);

}  // namespace glyphard::updater

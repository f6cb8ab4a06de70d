#pragma once
// The log-on task "HanvaGlyphard" of the Task Scheduler, which starts the program with the
// highest privileges when any user logs on.

#include <string>

namespace glyphard {

inline constexpr wchar_t kScheduledTaskName[] = L"HanvaGlyphard";

// On: the task is created or updated to start `programPath`. Off: the task is deleted; a task
// that does not exist counts as deleted. False (logged with the failing step) otherwise. COM
// is initialised on the calling thread for the call when it is not already.
bool SetScheduledTask(bool on, const std::wstring& programPath);

}  // namespace glyphard

#include "Glyphard/autostart/AutoStart.h"

#include "Glyphard/autostart/RunKeyEntry.h"
#include "Glyphard/autostart/ScheduledTask.h"

namespace glyphard {

void ApplyAutoStart(bool on, const std::wstring& programPath, const WindowsIdentity& windows) {
    if (WantsScheduledTask(windows)) SetScheduledTask(on, programPath);
    SetRunKey(on, programPath);
}

}  // namespace glyphard

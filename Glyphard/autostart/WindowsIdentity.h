#pragma once
// The Windows version and bitness the start-with-Windows rules look at. The main program reads
// them from the system; a test hands in the Windows it wants to stand for.

#include <string>

namespace glyphard {

struct WindowsIdentity {
    unsigned major = 0;
    unsigned minor = 0;
    std::wstring bitness;  // "64", "32", "Unknown"
};

// Only 32-bit Windows 7 gets the log-on task: there the Run value alone does not start a
// program that asks for administrator rights.
inline bool WantsScheduledTask(const WindowsIdentity& windows) {
    return windows.major == 6 && windows.minor == 1 && windows.bitness == L"32";
}

}  // namespace glyphard

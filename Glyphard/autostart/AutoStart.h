#pragma once
// Keeps the start-with-Windows entries in line with the "AutoStart" option.

#include <string>

#include "Glyphard/autostart/WindowsIdentity.h"

namespace glyphard {

// The log-on task where `windows` wants one (its result only logged), and always the Run value.
void ApplyAutoStart(bool on, const std::wstring& programPath, const WindowsIdentity& windows);

}  // namespace glyphard

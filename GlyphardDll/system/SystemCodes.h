#pragma once
// The codes the system-information exports report, from what Windows says about itself.

#include <string_view>

// 1 for 5.0, 2 for 5.1, 3 for 5.2, 4 for a 6.0 workstation, 6 for a 6.1 workstation, 5 for a
// 6.0 or 6.1 server; 0 for every other version.
int OsVersionCode(unsigned major, unsigned minor, bool workstation);

// PROCESSOR_ARCHITECTURE of the machine, any letter case: "x86" 1, "amd64" 2, "ia64" 3, else 0.
int ProcessorTypeCode(std::wstring_view architecture);

#pragma once
// How the client names itself to the service: "%s_%s" of the Windows name and its bitness.

#include <string>

namespace glyphard::online {

struct OsInfo {
    std::wstring name;     // "8.1", "8", "7", "Vista", "XP", "" for other versions, "Unknown" on servers
    std::wstring bitness;  // "64", "32", "Unknown"
    unsigned major = 0;
    unsigned minor = 0;
};

std::wstring OsNameFor(unsigned major, unsigned minor, bool workstation);
// PROCESSOR_ARCHITECTURE_AMD64 (9) and _INTEL (0); others are "Unknown".
std::wstring OsBitnessFor(unsigned architecture);

// Fills the process-wide identification; called before it is used.
void GetOSInfo();
const OsInfo& CurrentOsInfo();
// "%s_%s" of name and bitness, for example "7_64".
std::wstring ClientIdentification();

}  // namespace glyphard::online

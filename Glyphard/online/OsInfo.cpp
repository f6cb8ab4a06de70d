/*
 * Reads the Windows version and processor architecture into a process-wide record and builds the
 * identification text from it. GetOSInfo does the reading through the two mapping functions; the
 * accessors only read the record, so until it has run ClientIdentification gives just "_".
 */
#include "Glyphard/online/OsInfo.h"

#include <windows.h>

namespace glyphard::online {

namespace {

OsInfo g_osInfo;

// The version Windows really runs: GetVersionEx answers what the program's manifest declares.
bool RealVersion(OSVERSIONINFOEXW& version) {
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    // RtlGetVersion requires the size field to be filled in before the call.
    version = {};
    version.dwOSVersionInfoSize = sizeof version;
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto rtlGetVersion =
        ntdll ? reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    // Zero is the success status. On failure GetOSInfo leaves the version fields and the name as
    // they were.
    return rtlGetVersion != nullptr && rtlGetVersion(&version) == 0;
}

}  // namespace

std::wstring OsNameFor(unsigned major, unsigned minor, bool workstation) {
    // Tested first because servers share version numbers with workstations: 6.1 is both Windows 7
    // and Server 2008 R2.
    if (!workstation) return L"Unknown";
    if (major == 6 && minor == 3) return L"8.1";
    if (major == 6 && minor == 2) return L"8";
    if (major == 6 && minor == 1) return L"7";
    if (major == 6 && minor == 0) return L"Vista";
    if (major == 5 && minor == 1) return L"XP";
    return {};
}

std::wstring OsBitnessFor(unsigned architecture) {
    if (architecture == PROCESSOR_ARCHITECTURE_AMD64) return L"64";
    if (architecture == PROCESSOR_ARCHITECTURE_INTEL) return L"32";
    return L"Unknown";
}

void GetOSInfo() {
    OSVERSIONINFOEXW version;
    if (RealVersion(version)) {
        g_osInfo.major = version.dwMajorVersion;
        g_osInfo.minor = version.dwMinorVersion;
        g_osInfo.name = OsNameFor(version.dwMajorVersion, version.dwMinorVersion, version.wProductType == VER_NT_WORKSTATION);
    }
    SYSTEM_INFO system{};
    // A 32-bit process on 64-bit Windows would be told INTEL by GetSystemInfo; the native call
    // reports AMD64, hence "64".
    GetNativeSystemInfo(&system);
    g_osInfo.bitness = OsBitnessFor(system.wProcessorArchitecture);
}

const OsInfo& CurrentOsInfo() { return g_osInfo; }

std::wstring ClientIdentification() { return g_osInfo.name + L"_" + g_osInfo.bitness; }

}  // namespace glyphard::online

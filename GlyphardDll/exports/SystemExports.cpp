// What the system says about itself: its version, the machine's processor, the connection.
#include <windows.h>
#include <wininet.h>

#include "GlyphardDll/GlyphardDll.h"
#include "GlyphardDll/exports/ExportSupport.h"
#include "GlyphardDll/system/SystemCodes.h"
#include "winkit/Handles.h"

extern "C" int __cdecl GetOSVersion() {
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version))) return 0;
    return OsVersionCode(version.dwMajorVersion, version.dwMinorVersion, version.wProductType == VER_NT_WORKSTATION);
}

extern "C" int __cdecl GetProcessorType() {
    // The machine-wide value, so a 32-bit process on 64-bit Windows learns "AMD64" too.
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", 0,
                        KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS)
        return 0;
    const winkit::RegKey key(opened);
    wchar_t architecture[64] = {};
    DWORD size = sizeof architecture;
    if (::RegGetValueW(key.get(), nullptr, L"PROCESSOR_ARCHITECTURE", RRF_RT_REG_SZ, nullptr, architecture, &size) !=
        ERROR_SUCCESS)
        return 0;
    return ProcessorTypeCode(architecture);
}

extern "C" int __cdecl isOnline() {
    DWORD flags = 0;
    return ::InternetGetConnectedState(&flags, 0) ? 1 : 0;
}

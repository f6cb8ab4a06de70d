#include <windows.h>

// The library keeps no per-process or per-thread state of its own: every export opens, uses and
// closes what it needs within the call.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}

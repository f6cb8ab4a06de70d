// The library's frame. It keeps no state of its own between calls: every export opens, uses and
// closes what it needs within the call (GetUnInstallURL's answer is the one exception).
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    return TRUE;
}

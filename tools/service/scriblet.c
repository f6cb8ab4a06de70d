/* The local service's sample companion program: it leaves the folder it was started in as the
   file "Scriblet.started" there (UTF-16), so a test can see that it ran and where. */
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show) {
    (void)instance;
    (void)previous;
    (void)arguments;
    (void)show;
    wchar_t folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return 1;
    HANDLE mark = CreateFileW(L"Scriblet.started", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (mark == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(mark, folder, length * sizeof(wchar_t), &written, NULL);
    CloseHandle(mark);
    return 0;
}

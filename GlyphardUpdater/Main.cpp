#include <windows.h>

// The updater's window and work come later; for now it starts and ends.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }

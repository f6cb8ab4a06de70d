// Stands in for Glyphard.exe in the updater's tests: notes the command line it was started with
// in "restarted.txt" beside itself and ends.
#include <windows.h>

#include <fstream>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.rfind(L'\\'));
    std::wofstream(folder + L"\\restarted.txt") << arguments;
    return 0;
}

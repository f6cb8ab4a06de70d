// Stands in for Glyphard.exe in the updater's tests: notes the command line it was started with
// (its arguments, in ASCII) in "restarted.txt" beside itself and ends.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring note(path);
    note.resize(note.rfind(L'\\') + 1);
    note += L"restarted.txt";
    std::string text;
    for (const wchar_t* c = arguments; c != nullptr && *c != L'\0'; ++c) text.push_back(static_cast<char>(*c));
    HANDLE file = ::CreateFileW(note.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
    return 0;
}

// Stands in for Glyphard.exe in the updater's tests: notes the command line it was started with
// (its arguments, in ASCII) in "restarted.txt" beside itself and ends. Started with "stay" it
// notes nothing and runs on (for two minutes at most), as a main program that has not ended yet.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
    if (arguments != nullptr && std::wstring(arguments) == L"stay") {
        ::Sleep(120000);
        return 0;
    }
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

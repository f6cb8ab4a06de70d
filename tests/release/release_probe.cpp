// The release test's eyes inside Wine: waits for the windows the installed program should show,
// and reads the rights of the folders the installer made.
// Usage: release_probe.exe STEP...
//   window CLASS TITLE   wait until a visible top-level window of CLASS ("*": any) has TITLE
//   close CLASS TITLE    close that window (as its close box does)
//   asks-nothing         the main window went past its update check without a question
//   gone CLASS TITLE     wait until no such window exists
//   squat SECONDS FILE   take the programs' names first, as any standard program could (their
//                        mutexes, a main window of their class and title that ignores a close),
//                        write FILE once they are taken, and hold them for SECONDS
//   protected FOLDER     FOLDER carries the library folders' access list (FolderLinks.h)
// Every wait ends after 60 s; a failed step prints why and the exit code is 1.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/support/FolderLinks.h"

namespace {

constexpr ULONGLONG kDeadlineMs = 60000;
constexpr wchar_t kMainClass[] = L"__H_Glyphard__";
constexpr wchar_t kQuestionWord[] = L"업데이트";

struct Wanted {
    std::wstring className;
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK Match(HWND window, LPARAM data) {
    auto* wanted = reinterpret_cast<Wanted*>(data);
    wchar_t className[256] = {};
    wchar_t title[512] = {};
    ::GetClassNameW(window, className, 256);
    ::GetWindowTextW(window, title, 512);
    if ((wanted->className == L"*" || wanted->className == className) && wanted->title == title &&
        ::IsWindowVisible(window)) {
        wanted->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND Find(const std::wstring& className, const std::wstring& title) {
    Wanted wanted{className, title};
    ::EnumWindows(Match, reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

template <typename Condition>
bool WaitFor(Condition condition) {
    const ULONGLONG deadline = ::GetTickCount64() + kDeadlineMs;
    while (!condition()) {
        if (::GetTickCount64() > deadline) return false;
        ::Sleep(50);
    }
    return true;
}

struct Question {
    DWORD process = 0;
    bool asked = false;
};

BOOL CALLBACK FindQuestion(HWND window, LPARAM data) {
    auto* question = reinterpret_cast<Question*>(data);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    wchar_t text[512] = {};
    ::GetDlgItemTextW(window, 0xFFFF, text, 512);  // a message box's text
    if (process == question->process && std::wstring(className) == L"#32770" &&
        std::wstring(text).find(kQuestionWord) != std::wstring::npos) {
        question->asked = true;
        return FALSE;
    }
    return TRUE;
}

bool QuestionShown(DWORD process) {
    Question question;
    question.process = process;
    ::EnumWindows(FindQuestion, reinterpret_cast<LPARAM>(&question));
    return question.asked;
}

LRESULT CALLBACK IgnoreClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) return 0;
    return ::DefWindowProcW(window, message, wParam, lParam);
}

bool Squat(const std::wstring& seconds, const std::wstring& readyFile) {
    HANDLE mainName = ::CreateMutexW(nullptr, FALSE, L"Glyphard");
    HANDLE updaterName = ::CreateMutexW(nullptr, FALSE, L"GlyphardUpdater");
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &IgnoreClose;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kMainClass;
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowExW(0, kMainClass, L"Glyphard", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                    windowClass.hInstance, nullptr);
    if (mainName == nullptr || updaterName == nullptr || window == nullptr) {
        std::fprintf(stderr, "release_probe: the names could not be taken\n");
        return false;
    }
    HANDLE ready = ::CreateFileW(readyFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (ready != INVALID_HANDLE_VALUE) ::CloseHandle(ready);
    const ULONGLONG until = ::GetTickCount64() + std::wcstoull(seconds.c_str(), nullptr, 10) * 1000;
    while (::GetTickCount64() < until) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(20);
    }
    return true;
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process;
}

// The question is asked on the main window's thread right after the check logged its reads
// (before or after the window shows), so once a message sent after that line was answered, a
// question would already be shown.
bool AsksNothing() {
    HWND main = nullptr;
    bool asked = false;
    WaitFor([&] {
        main = ::FindWindowW(kMainClass, L"Glyphard");
        asked = main != nullptr && QuestionShown(ProcessOf(main));
        return asked || Find(kMainClass, L"Glyphard") != nullptr;
    });
    if (main == nullptr || (!asked && !::IsWindowVisible(main))) {
        std::fprintf(stderr, "release_probe: the main window is not shown\n");
        return false;
    }
    DWORD_PTR ignored = 0;
    if (!asked && !::SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored)) {
        std::fprintf(stderr, "release_probe: the main window does not answer\n");
        return false;
    }
    if (asked || QuestionShown(ProcessOf(main)) || !::IsWindowEnabled(main)) {
        std::fprintf(stderr, "release_probe: the program asks to update to the release it is\n");
        return false;
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::wstring step = argv[i];
        bool done = false;
        if (step == L"asks-nothing") {
            done = AsksNothing();
        } else if (step == L"squat" && i + 2 < argc) {
            done = Squat(argv[i + 1], argv[i + 2]);
            i += 2;
        } else if (step == L"protected" && i + 1 < argc) {
            const std::wstring folder = argv[++i];
            done = folder_links::CarriesProtectedList(folder);
            if (!done) std::fprintf(stderr, "release_probe: %ls lacks the library folders' rights\n", folder.c_str());
        } else if (i + 2 < argc && (step == L"window" || step == L"close" || step == L"gone")) {
            const std::wstring className = argv[i + 1];
            const std::wstring title = argv[i + 2];
            i += 2;
            if (step == L"window") {
                done = WaitFor([&] { return Find(className, title) != nullptr; });
            } else if (step == L"gone") {
                done = WaitFor([&] { return Find(className, title) == nullptr; });
            } else {
                HWND window = Find(className, title);
                done = window != nullptr && ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            if (!done) std::fprintf(stderr, "release_probe: %ls %ls \"%ls\" failed\n", step.c_str(), className.c_str(), title.c_str());
        } else {
            std::fprintf(stderr, "release_probe: unknown step %ls\n", step.c_str());
        }
        if (!done) return 1;
    }
    return 0;
}

#pragma once
// Drives the modal windows of the test's own thread while a blocking call (an installation, a
// removal) runs them: each step waits for a window, then acts on it by posting input. A thread
// timer polls from inside whatever message loop is running; nothing waits for a fixed time.
// A step that finds nothing within its deadline fails the script and ends the thread's dialogs,
// so a broken dialog fails the test instead of hanging it.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace package_test {

// The thread's visible top-level window with this title; with `containing`, only one whose
// message text (a message box's static text) contains it.
HWND FindThreadWindow(const std::wstring& title, const std::wstring& containing = {});
std::wstring TextOf(HWND window);
std::wstring ItemText(HWND dialog, int id);

// Input, posted so the acting step never runs a loop of its own.
void Click(HWND dialog, int id);
void ClickAt(HWND window, int x, int y);
void PressKey(HWND window, UINT message, WPARAM key);

class ModalScript {
public:
    using Find = std::function<HWND()>;
    using Act = std::function<void(HWND)>;

    ModalScript() = default;
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // A step for the window titled `title` (a message box also by its text).
    ModalScript& On(const std::wstring& title, Act act, const std::wstring& containing = {});
    ModalScript& Then(std::wstring label, Find find, Act act);
    // Starts polling; steps run from any message loop of this thread.
    void Start(DWORD stepDeadlineMs = 20000);

    bool Finished() const { return next_ == steps_.size() && !failed_; }
    // What went wrong: the step that never found its window.
    std::wstring Failure() const;

private:
    struct Step {
        std::wstring label;
        Find find;
        Act act;
    };
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Poll();
    void Abandon();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    UINT_PTR timer_ = 0;
    DWORD stepDeadlineMs_ = 20000;
    ULONGLONG stepStarted_ = 0;
    bool failed_ = false;
};

}  // namespace package_test

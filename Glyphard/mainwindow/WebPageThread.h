#pragma once
// A main-window page's embedded web page on a thread of its own. Making the browser control, and
// each navigation, hold their thread for a good part of a second (longer under Wine), and the
// window must answer meanwhile: the page's host is a child window of the main window made and
// served by this thread, which runs a message loop of its own. The main window leaves what it
// wants (the address, shown or not) for the thread and never waits on it, except when the page
// goes.

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "winkit/Handles.h"

namespace glyphard {

class WebPageThread {
public:
    WebPageThread() = default;
    // Ends the thread; its control and windows go on that thread.
    ~WebPageThread();
    WebPageThread(const WebPageThread&) = delete;
    WebPageThread& operator=(const WebPageThread&) = delete;

    // Replaces the dialog item `id` of `dialog` (a placeholder) by the page's host at the same
    // place, made by the thread once the page is to be shown and `online` (asked on the thread:
    // the question waits on the network stack) says so. False when the placeholder or the
    // thread is missing.
    bool Start(HWND dialog, int id, std::function<bool()> online);
    // Asks the page for `address`; the host shows once the control has been asked, while shown
    // and online.
    void Navigate(const std::wstring& address);
    void Show(bool shown);
    // The host window, once the thread has made it.
    HWND Host() const noexcept { return host_.load(); }

private:
    // What the main window wants, taken by the thread whenever it is woken.
    struct Wish {
        std::wstring address;
        bool addressChanged = false;
        bool shown = true;
        bool quit = false;
    };

    static DWORD WINAPI Run(void* self);
    void Serve();
    Wish TakeWish();
    void Wake();

    HWND parent_ = nullptr;
    int id_ = 0;
    std::function<bool()> online_;
    RECT bounds_{};
    winkit::KernelHandle thread_;
    DWORD threadId_ = 0;
    std::atomic<HWND> host_{nullptr};
    std::mutex wishGuard_;
    Wish wish_;
};

}  // namespace glyphard

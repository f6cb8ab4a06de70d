#pragma once
// A window timer that stops itself when the owner object goes.

#include <windows.h>

namespace winkit {

class Timer {
public:
    Timer() = default;
    ~Timer() { Stop(); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // (Re)starts timer `id` of `window`; WM_TIMER with that id arrives every `intervalMs`.
    bool Start(HWND window, UINT_PTR id, UINT intervalMs) {
        Stop();
        if (::SetTimer(window, id, intervalMs, nullptr) == 0) return false;
        window_ = window;
        id_ = id;
        return true;
    }
    void Stop() {
        if (window_ != nullptr) ::KillTimer(window_, id_);
        window_ = nullptr;
    }
    bool Running() const noexcept { return window_ != nullptr; }
    UINT_PTR Id() const noexcept { return id_; }

private:
    HWND window_ = nullptr;
    UINT_PTR id_ = 0;
};

}  // namespace winkit

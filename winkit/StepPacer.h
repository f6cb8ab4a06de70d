#pragma once
// The pace of a long loop on the window's thread: showing progress and letting waiting messages
// through after every step costs more than the steps themselves (each progress step repaints a
// window), so a loop does both when a short while has passed since it last did.

#include <windows.h>

namespace winkit {

class StepPacer {
public:
    explicit StepPacer(ULONGLONG intervalMs = 30) : intervalMs_(intervalMs), last_(::GetTickCount64()) {}

    // True once `intervalMs` have passed since the last time it said so.
    bool Due() {
        const ULONGLONG now = ::GetTickCount64();
        if (now - last_ < intervalMs_) return false;
        last_ = now;
        return true;
    }

private:
    ULONGLONG intervalMs_;
    ULONGLONG last_;
};

}  // namespace winkit

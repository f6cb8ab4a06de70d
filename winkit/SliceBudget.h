#pragma once
// One message's share of a long job on the window's thread: the job stops when the share is
// spent and goes on in a message posted for it, so a message sent to the window, a click or a
// paint is answered in between.

#include <windows.h>

namespace winkit {

class SliceBudget {
public:
    static constexpr ULONGLONG kDefaultMs = 15;
    explicit SliceBudget(ULONGLONG ms = kDefaultMs) : start_(::GetTickCount64()), ms_(ms) {}
    bool Spent() const { return ::GetTickCount64() - start_ >= ms_; }
    // For the all-at-once form of a job done in shares.
    static SliceBudget Unlimited() { return SliceBudget(~0ULL); }

private:
    ULONGLONG start_;
    ULONGLONG ms_;
};

}  // namespace winkit

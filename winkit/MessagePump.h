#pragma once
// Lets waiting window messages of the calling thread be processed during a long loop.

#include <windows.h>

#include <algorithm>

namespace winkit {

// Dispatches every message waiting now; false once WM_QUIT was seen (it is posted again, so
// the outer loop still ends).
inline bool PumpWaitingMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return true;
}

// Runs the thread's message loop until `done()` is true or `timeoutMs` has passed; true when done.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 10)),
                                    QS_ALLINPUT);
        if (!PumpWaitingMessages()) return done();
    }
    return true;
}

}  // namespace winkit

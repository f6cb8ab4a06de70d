#pragma once
// Every loop of a window thread pumps through here, so that one rule holds for all of them:
//
// - A close (WM_CLOSE) is dispatched like any other message. The window decides what closing
//   means (the main window asks the running library action to stop, which the action sees at
//   its next step); a loop never ends because of it.
// - A quit (WM_QUIT) ends the loop it arrives in. Loops nested inside another post it again,
//   so that every loop out to the thread's outermost one ends too; the outermost loop
//   (RunDialogLoop) takes it for good.

#include <windows.h>

#include <algorithm>
#include <functional>

namespace winkit {

// Dispatches every message waiting now; false once a quit was seen (it is posted again).
bool PumpWaitingMessages();

// Runs the thread's messages until `done()` is true or `timeoutMs` has passed; true when done.
// A quit ends the wait early (and is posted again).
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

// The thread's outermost loop for a modeless dialog: runs until `ended()` is true or a quit
// arrives. Each message goes to `preTranslate` (true: consumed), then to the dialog's keyboard
// handling, then to its window.
void RunDialogLoop(HWND dialog, const std::function<bool(const MSG&)>& preTranslate,
                   const std::function<bool()>& ended);

}  // namespace winkit

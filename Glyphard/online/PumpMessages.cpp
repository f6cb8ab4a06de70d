/*
 * Peeks without waiting until the thread's queue is empty; WM_QUIT ends it early and is posted
 * again with its exit code.
 */
#include "PumpMessages.h"

#include <windows.h>

bool PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

#include "winkit/MessagePump.h"

namespace winkit {

bool PumpWaitingMessages() {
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

void RunDialogLoop(HWND dialog, const std::function<bool(const MSG&)>& preTranslate,
                   const std::function<bool()>& ended) {
    MSG message;
    // The condition is tested only between messages, so a change made without one goes unnoticed
    // until the next arrives.
    while (!ended()) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) return;  // a quit, or no queue to read
        if (preTranslate && preTranslate(message)) continue;
        if (::IsWindow(dialog) && ::IsDialogMessageW(dialog, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace winkit

/*
 * Pumps messages for the whole thread, not just the dialog, so posted wake-ups and other windows
 * are served too.
 */
#include "DialogLoop.h"

namespace glyphard {

void RunDialogLoop(HWND dialog, const std::function<bool(const MSG&)>& preTranslate,
                   const std::function<bool()>& ended) {
    MSG message;
    // Checked only between messages: with the queue empty, a change of state needs a posted
    // message to be noticed.
    while (!ended()) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) return;  // WM_QUIT, or no queue to read
        if (preTranslate(message)) continue;
        if (::IsWindow(dialog) && ::IsDialogMessageW(dialog, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace glyphard

#pragma once
// The library's queue on the main window's thread: its wake is a message posted to a mailbox of
// that thread, so an action runs after the handler that asked for it has returned, once the
// messages before it have had their turn.

#include <windows.h>

#include "Glyphard/library/LibraryActionQueue.h"
#include "winkit/Mailbox.h"

namespace glyphard::library {

class PostedActionQueue {
public:
    PostedActionQueue() {
        mailbox_.Open();
        mailbox_.On(kWakeMessage, [this](WPARAM, LPARAM) { queue_.RunWaiting(); });
    }
    PostedActionQueue(const PostedActionQueue&) = delete;
    PostedActionQueue& operator=(const PostedActionQueue&) = delete;

    LibraryActionQueue& Queue() noexcept { return queue_; }
    const LibraryActionQueue& Queue() const noexcept { return queue_; }

private:
    static constexpr UINT kWakeMessage = WM_APP + 0x20;
    winkit::Mailbox mailbox_;
    LibraryActionQueue queue_{[this] { mailbox_.Post(kWakeMessage); }};
};

}  // namespace glyphard::library

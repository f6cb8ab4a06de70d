#pragma once
// The system's connection question asked on a thread of its own: InternetGetConnectedState loads
// wininet and asks the network stack, tens of milliseconds the window's first sight need not
// wait for. The answer comes back on the asking thread through a mailbox; once the question is
// destroyed (it waits for its thread) no answer arrives any more.

#include <functional>
#include <thread>

#include "winkit/Mailbox.h"

namespace glyphard::online {

class ConnectionQuestion {
public:
    // The system's report: kConnectionOnline or kConnectionNone (without the service's mark,
    // which the receiver adds as it stands when the answer arrives).
    using Answer = std::function<void(unsigned systemState)>;

    ConnectionQuestion() = default;
    ConnectionQuestion(const ConnectionQuestion&) = delete;
    ConnectionQuestion& operator=(const ConnectionQuestion&) = delete;
    ~ConnectionQuestion();

    // Asks once; `answer` runs later in a message of the calling thread. False when the question
    // could not be put (no mailbox, already asked): the caller asks itself.
    bool Ask(Answer answer);

private:
    winkit::Mailbox mailbox_;
    std::thread asker_;
    Answer answer_;
};

}  // namespace glyphard::online

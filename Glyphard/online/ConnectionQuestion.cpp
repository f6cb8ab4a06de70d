#include "Glyphard/online/ConnectionQuestion.h"

#include "Glyphard/online/ConnectionState.h"

namespace glyphard::online {
namespace {
constexpr UINT kAnswerMessage = WM_APP + 1;  // of the mailbox; wParam: the system's state
}  // namespace

ConnectionQuestion::~ConnectionQuestion() {
    if (asker_.joinable()) asker_.join();
}

bool ConnectionQuestion::Ask(Answer answer) {
    if (asker_.joinable() || !mailbox_.Open()) return false;
    answer_ = std::move(answer);
    mailbox_.On(kAnswerMessage, [this](WPARAM state, LPARAM) {
        if (asker_.joinable()) asker_.join();
        if (answer_) answer_(static_cast<unsigned>(state));
    });
    // The handler and answer_ are in place before the thread starts, so even an immediate reply
    // finds them.
    asker_ = std::thread([this] { mailbox_.Post(kAnswerMessage, SystemConnectionState()); });
    return true;
}

}  // namespace glyphard::online

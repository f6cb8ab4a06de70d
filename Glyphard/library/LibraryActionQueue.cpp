#include "Glyphard/library/LibraryActionQueue.h"

#include <algorithm>
#include <utility>

namespace glyphard::library {

struct LibraryActionQueue::Entry {
    LibraryAction kind;
    Body body;
};

struct LibraryActionQueue::State {
    explicit State(LibraryActionQueue& queue) : owner(queue) {}

    LibraryActionQueue& owner;
    std::function<void()> wake;
    std::function<void()> observer;
    std::deque<Entry> waiting;

    // The current action: its body runs (inBody) or its completion is pending (kept).
    std::optional<LibraryAction> current;
    // Raised when an action starts, but not by Resume, which continues the same action. A
    // completion carries the value it was made with, so one from action 3 released while action 4
    // is current is ignored.
    unsigned long long ticket = 0;
    bool inBody = false;
    bool keepTaken = false;
    // The completion went away before the body returned, so RunBody finishes the action instead of
    // keeping it.
    bool releasedInBody = false;
    bool kept = false;
    bool stopRequested = false;
    std::function<void()> stopHandler;
    std::function<void()> abandonHandler;

    bool closing = false;
    bool closed = false;
    Body closeBody;
};

namespace {

// The body's bookkeeping is undone however the body ends.
template <typename F>
class OnExit {
public:
    explicit OnExit(F f) : f_(std::move(f)) {}
    ~OnExit() { f_(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    F f_;
};

}  // namespace

// ---------------------------------------------------------------- Completion

LibraryActionQueue::Completion::Completion(std::weak_ptr<State> state, unsigned long long ticket)
    : state_(std::move(state)), ticket_(ticket) {}

LibraryActionQueue::Completion::Completion(Completion&& other) noexcept
    : state_(std::move(other.state_)), ticket_(std::exchange(other.ticket_, 0)) {
    other.state_.reset();
}

LibraryActionQueue::Completion& LibraryActionQueue::Completion::operator=(Completion&& other) noexcept {
    if (this != &other) {
        // Assigning over a completion ends the action it was holding, just as its destructor
        // would.
        Release();
        state_ = std::move(other.state_);
        other.state_.reset();
        ticket_ = std::exchange(other.ticket_, 0);
    }
    return *this;
}

LibraryActionQueue::Completion::~Completion() { Release(); }

void LibraryActionQueue::Completion::Release() {
    std::shared_ptr<State> state = state_.lock();
    // Cleared before the owner is told, so a second Release, or the destructor later, finds
    // nothing to end.
    state_.reset();
    if (state) state->owner.OnReleased(ticket_);
}

bool LibraryActionQueue::Completion::Pending() const {
    std::shared_ptr<State> state = state_.lock();
    return state && state->current && state->ticket == ticket_;
}

// ---------------------------------------------------------------- Run

bool LibraryActionQueue::Run::StopRequested() const { return queue_.state_->stopRequested; }

// The result must be stored: a discarded completion is released at once and the action ends with
// its body. Outside a body the completion is empty and holds nothing.
LibraryActionQueue::Completion LibraryActionQueue::Run::Keep() {
    State& state = *queue_.state_;
    if (!state.inBody) return {};
    state.keepTaken = true;
    return Completion(queue_.state_, state.ticket);
}

void LibraryActionQueue::Run::OnAbandoned(std::function<void()> abandon) {
    queue_.state_->abandonHandler = std::move(abandon);
}

void LibraryActionQueue::Run::OnStopRequested(std::function<void()> stop) {
    State& state = *queue_.state_;
    // The request may have come before the handler was set, for instance before a Resume, which
    // drops the earlier handlers. The new one then runs at once and is not stored.
    if (state.stopRequested) {
        if (stop) stop();
        return;
    }
    state.stopHandler = std::move(stop);
}

// ---------------------------------------------------------------- the queue

LibraryActionQueue::LibraryActionQueue(std::function<void()> wake) : state_(std::make_shared<State>(*this)) {
    state_->wake = std::move(wake);
}

LibraryActionQueue::~LibraryActionQueue() = default;

void LibraryActionQueue::SetObserver(std::function<void()> observer) { state_->observer = std::move(observer); }

void LibraryActionQueue::Notify() {
    if (state_->observer) state_->observer();
}

bool LibraryActionQueue::Enqueue(LibraryAction kind, Body body) {
    State& state = *state_;
    if (state.closing) return false;
    state.waiting.push_back(Entry{kind, std::move(body)});
    Notify();
    // While something is current no wake is needed, because Finish leads to Continue, which wakes
    // the owner for what waits.
    if (!Busy() && state.wake) state.wake();
    return true;
}

bool LibraryActionQueue::EnqueueOnce(LibraryAction kind, Body body) {
    if (state_->closing) return false;
    if (Waits(kind)) return true;
    return Enqueue(kind, std::move(body));
}

bool LibraryActionQueue::EnqueueStoppingCurrent(LibraryAction kind, Body body) {
    // The new action goes to the end of the line, behind what already waits. It is queued before
    // the stop handler runs, so if that handler releases the kept action, Continue finds work to
    // wake for.
    if (!Enqueue(kind, std::move(body))) return false;
    StopCurrent();
    return true;
}

std::size_t LibraryActionQueue::Close(Body close) {
    State& state = *state_;
    if (state.closing) return 0;
    state.closing = true;
    const std::size_t dropped = state.waiting.size();
    state.waiting.clear();
    // Must be stored before StopCurrent: a stop handler that releases the completion reaches
    // RunClose through Finish while this call is still on the stack.
    state.closeBody = std::move(close);
    Notify();
    if (Busy()) {
        StopCurrent();
    } else {
        RunClose();
    }
    return dropped;
}

bool LibraryActionQueue::AbandonKept() {
    State& state = *state_;
    if (!state.kept) return false;
    const unsigned long long ticket = state.ticket;
    // Moved out before the call, because a handler that releases the completion makes Finish clear
    // this member, which would destroy the function while it runs.
    std::function<void()> abandon = std::move(state.abandonHandler);
    state.abandonHandler = nullptr;
    if (abandon) abandon();
    // The handler may have released the completion, and what followed may already run.
    if (state.kept && state.ticket == ticket) Finish();
    return true;
}

void LibraryActionQueue::RunWaiting() { RunNext(); }

void LibraryActionQueue::RunNext() {
    State& state = *state_;
    // A surplus wake, or one handled by a message loop inside a running body, ends here, so bodies
    // do not nest.
    if (state.closed || Busy()) return;
    // A body that threw skipped Continue, so a close requested meanwhile is picked up here by the
    // next RunWaiting.
    if (state.closing) {
        RunClose();
        return;
    }
    if (state.waiting.empty()) return;
    Entry entry = std::move(state.waiting.front());
    state.waiting.pop_front();
    state.current = entry.kind;
    ++state.ticket;
    // Reset here and not in RunBody, so that a resumed action still sees a stop requested before
    // its Resume.
    state.stopRequested = false;
    RunBody(entry.body);
}

bool LibraryActionQueue::Resume(Completion& kept, Body body) {
    State& state = *state_;
    if (!kept.Pending() || !state.kept || state.inBody) return false;
    // The body's own Keep holds the queue from here; the old completion must not end it.
    kept.state_.reset();
    kept.ticket_ = 0;
    state.kept = false;
    RunBody(body);
    return true;
}

void LibraryActionQueue::RunBody(Body& body) {
    State& state = *state_;
    state.keepTaken = false;
    state.releasedInBody = false;
    state.stopHandler = nullptr;
    state.abandonHandler = nullptr;
    state.inBody = true;
    Notify();
    bool returned = false;
    // A body that throws leaves the queue usable; nothing else runs on its way out.
    OnExit unwind([this, &returned] {
        // After a throw neither Notify nor Continue runs, so what waits stays until RunWaiting is
        // called or a later Enqueue wakes the owner.
        if (returned) return;
        State& s = *state_;
        s.inBody = false;
        s.kept = false;
        s.current.reset();
        s.stopHandler = nullptr;
        s.abandonHandler = nullptr;
    });
    Run run(*this);
    body(run);
    // Set before Finish, which may run the close: the guard is destroyed after that and must not
    // reset state that is no longer this body's.
    returned = true;
    state.inBody = false;
    if (state.keepTaken && !state.releasedInBody) {
        state.kept = true;
        Notify();
    } else {
        Finish();
    }
}

void LibraryActionQueue::Finish() {
    State& state = *state_;
    // Everything is cleared before Notify and Continue, so the observer sees an idle queue and
    // Continue does not stop at Busy.
    state.current.reset();
    state.kept = false;
    state.keepTaken = false;
    state.stopRequested = false;
    state.stopHandler = nullptr;
    state.abandonHandler = nullptr;
    Notify();
    Continue();
}

void LibraryActionQueue::Continue() {
    State& state = *state_;
    if (state.closed || Busy()) return;
    // The close needs no wake; it runs directly, inside whatever ended the last action.
    if (state.closing) {
        RunClose();
    } else if (!state.waiting.empty() && state.wake) {
        // Between two actions the window gets its turn (painting, input) before the next runs.
        state.wake();
    }
}

void LibraryActionQueue::RunClose() {
    State& state = *state_;
    if (state.closed || !state.closing || Busy()) return;
    Body close = std::move(state.closeBody);
    state.closeBody = nullptr;
    state.current = LibraryAction::kClose;
    ++state.ticket;
    state.inBody = true;
    Notify();
    // The close cannot be kept: whether it returns, throws or calls Keep, the queue is closed
    // afterwards.
    OnExit afterClose([this] {
        State& s = *state_;
        s.inBody = false;
        s.current.reset();
        s.closed = true;
    });
    Run run(*this);
    if (close) close(run);
}

void LibraryActionQueue::StopCurrent() {
    State& state = *state_;
    // The flag makes repeated requests harmless, so a handler runs once at most; the close itself
    // cannot be stopped.
    if (!state.current || state.current == LibraryAction::kClose || state.stopRequested) return;
    state.stopRequested = true;
    std::function<void()> stop = std::move(state.stopHandler);
    state.stopHandler = nullptr;
    if (stop) stop();
}

void LibraryActionQueue::OnReleased(unsigned long long ticket) {
    State& state = *state_;
    if (!state.current || ticket != state.ticket || !state.keepTaken) return;
    // The body is still on the stack, so the release is only noted and RunBody finishes the action
    // once the body returns.
    if (state.inBody) {
        state.releasedInBody = true;
        return;
    }
    if (state.kept) Finish();
}

bool LibraryActionQueue::Busy() const { return state_->current.has_value(); }
bool LibraryActionQueue::Kept() const { return state_->kept; }
bool LibraryActionQueue::InBody() const { return state_->inBody; }
std::optional<LibraryAction> LibraryActionQueue::Current() const { return state_->current; }
std::size_t LibraryActionQueue::Waiting() const { return state_->waiting.size(); }
bool LibraryActionQueue::Closing() const { return state_->closing; }
bool LibraryActionQueue::Closed() const { return state_->closed; }

bool LibraryActionQueue::Waits(LibraryAction kind) const {
    const auto& waiting = state_->waiting;
    return std::any_of(waiting.begin(), waiting.end(), [kind](const Entry& entry) { return entry.kind == kind; });
}

}  // namespace glyphard::library

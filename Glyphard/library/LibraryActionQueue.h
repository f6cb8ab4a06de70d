#pragma once
// One owner for the library. Every change of the library's tables runs as an action of this
// queue, one at a time, on the main window's thread: on/off switches, list fills (the duplicate-
// face rule switches fonts), reloads and the start-up pass, sign-in and sign-out, package
// installation and removal, the save, the update hand-off and the close. An action that arrives
// while another runs waits its turn; nothing is dropped, except what still waits when the
// program closes.
//
// An action may keep the queue after its body returns (the start-up pass, whose worker reports
// later): it takes a Completion, and the next action runs once that is released. A stop request
// (close, sign-out) reaches the running or kept action through its stop flag and its stop
// handler; the action ends at its next safe point. A kept action may go on in a later message
// with a body of its own (Resume: the package document read on a thread, then adopted).
//
// Free of windows: the owner gives a wake function that makes it call RunWaiting soon (a posted
// message), so an action never runs inside the handler that asked for it.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace glyphard::library {

enum class LibraryAction {
    kSwitch,    // fonts on or off from the list, the tree or the switch-all button
    kView,      // a list fill, a search, a sort, a repair of one font
    kReload,    // the library read again from its documents
    kPass,      // the start-up pass registering the active fonts
    kSignIn,    // a sign-in applied: the catalogue and its fonts
    kSignOut,   // every font released, the catalogue unloaded
    kInstall,   // a package installed
    kRemove,    // a package removed
    kSave,      // the library documents written
    kHandOff,   // the library saved for the updater, which replaces the program
    kClose,     // the program ends
};

class LibraryActionQueue {
    struct State;

public:
    // Releasing it (or letting it go out of scope) ends a kept action.
    class Completion {
    public:
        Completion() = default;
        Completion(Completion&& other) noexcept;
        Completion& operator=(Completion&& other) noexcept;
        Completion(const Completion&) = delete;
        Completion& operator=(const Completion&) = delete;
        ~Completion();

        void Release();
        bool Pending() const;

    private:
        friend class LibraryActionQueue;
        Completion(std::weak_ptr<State> state, unsigned long long ticket);
        std::weak_ptr<State> state_;
        unsigned long long ticket_ = 0;
    };

    // What a running action may ask of the queue.
    class Run {
    public:
        // A close or a sign-out asked the action to stop at its next safe point.
        bool StopRequested() const;
        // The action goes on after its body returns; the next one waits for the completion.
        Completion Keep();
        // Runs when a stop is requested while this action runs or is kept (at most once).
        void OnStopRequested(std::function<void()> stop);
        // Runs when the kept action is abandoned: it must let go of the library at once (what
        // its worker reported so far may still be applied; nothing after).
        void OnAbandoned(std::function<void()> abandon);

    private:
        friend class LibraryActionQueue;
        explicit Run(LibraryActionQueue& queue) : queue_(queue) {}
        LibraryActionQueue& queue_;
    };

    using Body = std::function<void(Run&)>;

    // `wake` must lead to RunWaiting soon, outside the caller (a posted message).
    explicit LibraryActionQueue(std::function<void()> wake);
    ~LibraryActionQueue();
    LibraryActionQueue(const LibraryActionQueue&) = delete;
    LibraryActionQueue& operator=(const LibraryActionQueue&) = delete;

    // Waits behind what runs and what waits. False once the program closes (nothing is added).
    bool Enqueue(LibraryAction kind, Body body);
    // As Enqueue, but when an action of that kind already waits nothing is added (true).
    bool EnqueueOnce(LibraryAction kind, Body body);
    // The kept action of `kept` goes on with `body`, run at once as the same action: it may keep
    // the queue again and set new stop and abandon handlers (the earlier ones are dropped); a
    // stop already requested stays requested. When `body` takes no Keep the action ends after
    // it. False (nothing runs) when `kept` no longer holds the queue or a body is on the stack.
    bool Resume(Completion& kept, Body body);
    // As Enqueue, and the running or kept action is asked to stop: what it would do is undone
    // by this one anyway (a sign-out during the pass).
    bool EnqueueStoppingCurrent(LibraryAction kind, Body body);

    // The close: the running or kept action is asked to stop, what waits is dropped, and `close`
    // runs as soon as nothing runs (at once when the queue is idle). Nothing is accepted after.
    // Returns the number of waiting actions dropped.
    std::size_t Close(Body close);
    // A kept action that has not let go when the close's bounded wait ends is given up on: its
    // abandon handler runs, and the queue goes on whether or not that released the completion
    // (a late release does nothing). Only kept actions can be abandoned; a body on the stack
    // ends by itself. True when one was abandoned.
    bool AbandonKept();

    // The owner's wake: runs what waits while nothing runs.
    void RunWaiting();

    // Called whenever what runs or waits changes (for what the window says).
    void SetObserver(std::function<void()> observer);

    bool Busy() const;     // an action runs or is kept
    bool Kept() const;     // the running action's body has returned; its completion is pending
    bool InBody() const;   // an action's body is on the stack (its message loop may be running)
    std::optional<LibraryAction> Current() const;
    std::size_t Waiting() const;
    bool Waits(LibraryAction kind) const;
    bool Closing() const;  // Close was called
    bool Closed() const;   // the close action has run

private:
    struct Entry;
    void Continue();
    void RunNext();
    void RunBody(Body& body);
    void RunClose();
    void StopCurrent();
    void Finish();
    void Notify();
    void OnReleased(unsigned long long ticket);

    std::shared_ptr<State> state_;
};

}  // namespace glyphard::library

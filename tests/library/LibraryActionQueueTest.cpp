// The library's one queue of actions: order, waiting, kept actions, stop requests and the close.
// The wake the window would post is a flag here; the test runs what waits when it is set.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Glyphard/library/LibraryActionQueue.h"

using glyphard::library::LibraryAction;
using glyphard::library::LibraryActionQueue;

namespace {

using glyphard::library::LibraryAction;
using glyphard::library::LibraryActionQueue;
using ActionRun = LibraryActionQueue::Run;
using Completion = LibraryActionQueue::Completion;

// The queue's wake callback only sets a flag, so no waiting action runs until a test calls Pump or
// RunWaiting. That lets a test look at the queue between the request and the run.
class LibraryActionQueueTest : public testing::Test {
protected:
    // What the window's message loop does with the posted wake.
    void Pump() {
        // The flag is cleared before the run, so a wake raised while actions run gives another
        // round. The limit of 100 rounds ends a test whose queue keeps waking itself, which would
        // otherwise hang.
        for (int round = 0; round < 100 && woken; ++round) {
            woken = false;
            queue.RunWaiting();
        }
    }
    // The body holds its own copy of the name, so it can run long after this call has returned.
    LibraryActionQueue::Body Log(std::string name) {
        return [this, name](ActionRun&) { log.push_back(name); };
    }

    // Declared before the queue, so it is initialised before the queue receives a callback that
    // writes it.
    bool woken = false;
    LibraryActionQueue queue{[this] { woken = true; }};
    std::vector<std::string> log;
};

TEST_F(LibraryActionQueueTest, ActionsRunOneAtATimeInTheirOrderAndNeverInsideTheCaller) {
    queue.Enqueue(LibraryAction::kSwitch, Log("switch"));
    queue.Enqueue(LibraryAction::kSave, Log("save"));
    EXPECT_TRUE(log.empty()) << "an action never runs inside the handler that asked for it";
    EXPECT_TRUE(woken);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"switch", "save"}));
    EXPECT_FALSE(queue.Busy());
    EXPECT_EQ(queue.Waiting(), 0u);
}

// An action's message loop lets the window's handlers run: what they ask waits its turn.
TEST_F(LibraryActionQueueTest, WhatArrivesWhileAnActionRunsWaitsUntilItHasEnded) {
    queue.Enqueue(LibraryAction::kSwitch, [this](ActionRun&) {
        log.push_back("bulk switch begins");
        queue.Enqueue(LibraryAction::kReload, Log("reload"));
        // This nested call has to return without starting the reload. Otherwise "reload" would
        // stand between "begins" and "ends" in the log and Waiting would be 0.
        queue.RunWaiting();  // the posted wake, dispatched by the action's own message loop
        EXPECT_EQ(queue.Waiting(), 1u);
        log.push_back("bulk switch ends");
    });
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"bulk switch begins", "bulk switch ends", "reload"}));
}

TEST_F(LibraryActionQueueTest, AKeptActionHoldsTheQueueUntilItsCompletionIsReleased) {
    // Lives outside the body because letting a completion go ends its action. Moving it out here
    // is what keeps the pass open after its body has returned.
    Completion pass;
    queue.Enqueue(LibraryAction::kPass, [&](ActionRun& run) { pass = run.Keep(); });
    queue.Enqueue(LibraryAction::kSwitch, Log("switch"));
    Pump();
    EXPECT_TRUE(queue.Kept());
    EXPECT_EQ(queue.Current(), LibraryAction::kPass);
    // Called directly, without looking at the flag: the queue itself must hold back the switch,
    // not merely lack a wake.
    queue.RunWaiting();
    EXPECT_TRUE(log.empty()) << "nothing runs beside the pass";

    pass.Release();
    // Pump does nothing while the flag is clear, so the switch in the log also shows that a wake
    // was raised since the first Pump.
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"switch"}));
    pass.Release();  // a second release changes nothing
    EXPECT_FALSE(queue.Busy());
}

TEST_F(LibraryActionQueueTest, ACompletionLetGoWithoutReleaseStillEndsTheAction) {
    queue.Enqueue(LibraryAction::kPass, [&](ActionRun& run) {
        // The completion is destroyed while the body is still returning. The queue must take the
        // action as ended and not wait for a release that can no longer come.
        Completion dropped = run.Keep();  // released when the body leaves its scope
    });
    queue.Enqueue(LibraryAction::kSwitch, Log("switch"));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"switch"}));
}

TEST_F(LibraryActionQueueTest, TheSaveWaitsOnceHoweverOftenItIsAsked) {
    Completion pass;
    queue.Enqueue(LibraryAction::kPass, [&](ActionRun& run) { pass = run.Keep(); });
    Pump();
    // True is expected for the second and third request too, although Waiting stays at 1: the
    // result says that a save is waiting, not that an entry was added.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(queue.EnqueueOnce(LibraryAction::kSave, Log("save")));
    EXPECT_EQ(queue.Waiting(), 1u);
    pass.Release();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"save"}));
}

TEST_F(LibraryActionQueueTest, TheCloseOfAnIdleQueueRunsAtOnceAndNothingIsAcceptedAfter) {
    // The result is the number of waiting actions dropped: 0 here, 1 in the test that closes while
    // a save waits. The close body has run by the time the call returns, without a Pump.
    EXPECT_EQ(queue.Close(Log("close")), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
    EXPECT_TRUE(queue.Closed());
    EXPECT_FALSE(queue.Enqueue(LibraryAction::kSave, Log("late save")));
    queue.RunWaiting();
    EXPECT_EQ(log.size(), 1u);
}

// The close arrives inside the running action's message loop: the action sees the request at
// its next safe point, what waits is dropped, and the close runs once the action has returned.
TEST_F(LibraryActionQueueTest, TheCloseDuringAnActionStopsItAndRunsRightAfter) {
    queue.Enqueue(LibraryAction::kSwitch, [this](ActionRun& run) {
        // Fonts 0, 1 and 2 are logged. At font 3 the close arrives, StopRequested turns true and
        // the loop breaks before "font 3" is logged.
        for (int font = 0; font < 100; ++font) {
            if (font == 3) {
                queue.Enqueue(LibraryAction::kSave, Log("save"));
                EXPECT_EQ(queue.Close(Log("close")), 1u);
                EXPECT_EQ(log, (std::vector<std::string>{"font 0", "font 1", "font 2"})) << "not inside the action";
            }
            if (run.StopRequested()) break;
            log.push_back("font " + std::to_string(font));
        }
    });
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"font 0", "font 1", "font 2", "close"}));
    EXPECT_TRUE(queue.Closed());
}

TEST_F(LibraryActionQueueTest, TheCloseDuringAKeptActionCancelsItAndWaitsForItsCompletion) {
    Completion pass;
    bool cancelled = false;
    queue.Enqueue(LibraryAction::kPass, [&](ActionRun& run) {
        // The handler has to run inside Close, since the flag is checked right after it with no
        // Pump between.
        run.OnStopRequested([&] { cancelled = true; });
        pass = run.Keep();
    });
    Pump();
    queue.Close(Log("close"));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(log.empty()) << "the worker still holds the pass";
    pass.Release();  // the worker has stopped and its results are applied
    // No Pump comes before this check: releasing the last hold runs the waiting close itself.
    EXPECT_EQ(log, (std::vector<std::string>{"close"}));
}

TEST_F(LibraryActionQueueTest, AKeptActionThatDoesNotLetGoInTimeIsAbandonedAndItsLateCompletionIsHarmless) {
    Completion pass;
    queue.Enqueue(LibraryAction::kPass, [&](ActionRun& run) {
        // This handler is the action's last chance to apply results, so its line must come before
        // "close" in the log.
        run.OnAbandoned([this] { log.push_back("reports so far applied"); });
        pass = run.Keep();
    });
    Pump();
    queue.Close(Log("close"));
    EXPECT_TRUE(queue.AbandonKept());
    EXPECT_EQ(log, (std::vector<std::string>{"reports so far applied", "close"}));
    // The action it belonged to is already gone. The log staying at two lines shows that the close
    // is not run a second time.
    pass.Release();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(queue.Closed());
    EXPECT_FALSE(queue.AbandonKept());
}

TEST_F(LibraryActionQueueTest, AnAbandonHandlerThatReleasesItsCompletionEndsTheActionOnce) {
    Completion pass;
    queue.Enqueue(LibraryAction::kPass, [&](ActionRun& run) {
        // The handler refers to a variable that is filled on the next line. This works because the
        // handler runs later, from AbandonKept.
        run.OnAbandoned([&] { pass.Release(); });
        pass = run.Keep();
    });
    queue.Enqueue(LibraryAction::kSave, Log("save"));
    Pump();
    // Without a close, abandoning frees the queue for the next action. The release made inside the
    // handler must not end a second action or run the save twice.
    EXPECT_TRUE(queue.AbandonKept());
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"save"}));
    EXPECT_FALSE(queue.Busy());
}

TEST_F(LibraryActionQueueTest, ASignOutStopsThePassItWouldUndoAndRunsNext) {
    Completion pass;
    queue.Enqueue(LibraryAction::kPass, [&](ActionRun& run) {
        run.OnStopRequested([&] { pass.Release(); });  // the worker stops before its next font
        pass = run.Keep();
    });
    Pump();
    // The stop handler releases the pass during this call, so the queue is free when Pump looks
    // for the next action.
    queue.EnqueueStoppingCurrent(LibraryAction::kSignOut, Log("sign-out"));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"sign-out"}));
}

TEST_F(LibraryActionQueueTest, AStopRequestedBeforeTheHandlerIsSetStillReachesIt) {
    bool stopped = false;
    queue.Enqueue(LibraryAction::kRemove, [&](ActionRun& run) {
        queue.Close(Log("close"));  // the close arrives in the removal's question box
        // The request came before there was a handler, so the queue must remember it and deliver
        // it once one is set.
        run.OnStopRequested([&] { stopped = true; });
    });
    Pump();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(queue.Closed());
}

// The reload reads its document on a thread, then goes on in a later message as the same action
// and starts the pass, which keeps the queue again.
TEST_F(LibraryActionQueueTest, AKeptActionGoesOnAsItselfAndNothingRunsBetweenItsStages) {
    Completion read;
    Completion pass;
    bool stopped = false;
    queue.Enqueue(LibraryAction::kReload, [&](ActionRun& run) {
        // "read dropped" is missing from the expected log, which shows that resuming discards the
        // first stage's handler.
        run.OnStopRequested([&] { log.push_back("read dropped"); });
        read = run.Keep();
    });
    queue.Enqueue(LibraryAction::kSwitch, Log("switch"));
    Pump();
    // Resuming passes the hold from the read to the second stage. The queue is not free in
    // between, so the waiting switch cannot slip in.
    ASSERT_TRUE(queue.Resume(read, [&](ActionRun& run) {
        log.push_back("adopted");
        pass = run.Keep();
        run.OnStopRequested([&] { stopped = true; });
    }));
    EXPECT_FALSE(read.Pending());
    read.Release();  // the first stage's completion no longer ends the action
    Pump();
    EXPECT_EQ(queue.Current(), LibraryAction::kReload);
    EXPECT_TRUE(queue.Kept());
    EXPECT_FALSE(queue.Resume(read, Log("twice"))) << "only a completion that holds the queue resumes";

    // Stopping the current action does not move the sign-out ahead of what already waits: the
    // switch still runs before it.
    queue.EnqueueStoppingCurrent(LibraryAction::kSignOut, Log("sign-out"));
    EXPECT_TRUE(stopped) << "a stop reaches the second stage's handler, not the first's";
    pass.Release();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"adopted", "switch", "sign-out"}));
}

TEST_F(LibraryActionQueueTest, AResumedActionWithoutKeepEndsAndAStopAskedBeforeStillHolds) {
    Completion read;
    queue.Enqueue(LibraryAction::kReload, [&](ActionRun& run) { read = run.Keep(); });
    queue.Enqueue(LibraryAction::kSave, Log("save"));
    Pump();
    queue.EnqueueStoppingCurrent(LibraryAction::kSignOut, Log("sign-out"));
    ASSERT_TRUE(queue.Resume(read, [&](ActionRun& run) {
        // The stop was asked while the first stage was kept and no handler was set. It belongs to
        // the action, not to one stage, so the second stage still sees it.
        log.push_back(run.StopRequested() ? "adopted, stop seen" : "adopted");
    }));
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"adopted, stop seen", "save", "sign-out"}));
    EXPECT_FALSE(queue.Busy());
}

TEST_F(LibraryActionQueueTest, AnActionThatThrowsLeavesTheQueueUsable) {
    queue.Enqueue(LibraryAction::kView, [](ActionRun&) { throw std::runtime_error("out of memory"); });
    queue.Enqueue(LibraryAction::kSwitch, Log("switch"));
    EXPECT_THROW(queue.RunWaiting(), std::runtime_error);
    // The switch is still waiting here, so Busy speaks of a running or kept action and not of
    // waiting ones.
    EXPECT_FALSE(queue.Busy());
    queue.RunWaiting();
    EXPECT_EQ(log, (std::vector<std::string>{"switch"}));
}

TEST_F(LibraryActionQueueTest, TheObserverHearsEveryChangeOfWhatRunsAndWaits) {
    std::vector<std::string> seen;
    queue.SetObserver([&] {
        seen.push_back((queue.Current() ? "running" : "idle") + std::string(" ") + std::to_string(queue.Waiting()));
    });
    queue.Enqueue(LibraryAction::kSwitch, Log("switch"));
    Pump();
    // The request gives "idle 1". The start takes the action out of the waiting ones before its
    // body runs, giving "running 0", and the end gives "idle 0".
    EXPECT_EQ(seen, (std::vector<std::string>{"idle 1", "running 0", "idle 0"}));
}

}  // namespace

#pragma once
// The start-up pass on its worker thread (LoadFontThread). The worker only registers fonts with
// the system and reports each one; the reports reach the main thread through a message-only
// window of this object, and the main thread writes them into the library, shows the progress
// and finishes the pass. The pass is an action of the library's queue, kept until it finishes,
// so nothing else changes the library meanwhile.

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Glyphard/activation/FontRegistrationEngine.h"
#include "Glyphard/activation/StartupPass.h"
#include "winkit/Handles.h"
#include "winkit/Mailbox.h"
#include "winkit/SliceBudget.h"

namespace glyphard::activation {

struct PassOutcome {
    std::size_t completedPackages = 0;  // the first ones of the packages given to Start
    std::wstring lastRegisteredFace;
    bool cancelled = false;
};

class LoadFontPass {
public:
    // Main thread: the position counts the fonts done so far; the item is the last face registered.
    using ProgressHandler = std::function<void(int position, const std::wstring& item)>;
    using FinishedHandler = std::function<void(const PassOutcome& outcome)>;

    LoadFontPass(library::CPackage& library, FontRegistrationEngine& registration);
    // Stops a running pass and waits for its worker: the worker uses the registration engine.
    ~LoadFontPass();
    LoadFontPass(const LoadFontPass&) = delete;
    LoadFontPass& operator=(const LoadFontPass&) = delete;

    void SetHandlers(ProgressHandler progress, FinishedHandler finished);

    // StartLoadFontThread: the worker registers the packages' fonts in order. The packages are
    // shared with the worker until it has ended. False when a pass runs already or the thread
    // cannot be created (the library then stays unregistered for this session).
    bool Start(PassPackages packages);
    bool Running() const noexcept { return job_ != nullptr; }
    // Asks the worker to stop before its next font; the pass finishes once it has. A worker that
    // has not stopped within `patience` (a download that hangs) is left behind: what it reported
    // is applied, the pass finishes, and the worker adds nothing more to the system.
    void Cancel(std::chrono::milliseconds patience);
    // The pass finishes now: what the worker reported is applied, and a worker still at work is
    // left behind (it adds nothing more once it was asked to stop).
    void FinishNow();

private:
    struct Job;
    static DWORD WINAPI LoadFontThread(void* parameter);
    // One message's share of the main thread's part; the pass finishes with the last one.
    void ApplySlice();
    // Without a budget, everything reported so far. True when nothing reported waits.
    bool ApplyReports(const winkit::SliceBudget* budget);
    void Finish(bool leftBehind);

    library::CPackage& library_;
    FontRegistrationEngine& registration_;
    ProgressHandler progress_;
    FinishedHandler finished_;
    winkit::Mailbox mailbox_;
    std::shared_ptr<Job> job_;
    winkit::KernelHandle thread_;
    std::vector<winkit::KernelHandle> leftBehind_;  // joined when this object goes
};

}  // namespace glyphard::activation

#pragma once
// The start-up pass on its worker thread (LoadFontThread). The worker works on the library's
// tables only; it reaches the main thread by posting to a message-only window of this object,
// and the main thread shows the progress and finishes the pass. While a pass runs the main
// window holds back every on/off change and reload, so the tables have one user at a time.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FontRegistrationEngine.h"
#include "library/PackageNode.h"
#include "winkit/Handles.h"
#include "winkit/Mailbox.h"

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

    LoadFontPass(CPackage& library, FontRegistrationEngine& registration);
    // Stops a running pass first (CancelAndWait).
    ~LoadFontPass();
    LoadFontPass(const LoadFontPass&) = delete;
    LoadFontPass& operator=(const LoadFontPass&) = delete;

    void SetHandlers(ProgressHandler progress, FinishedHandler finished);

    // StartLoadFontThread: the worker registers the packages' fonts in order. The packages must
    // stay as they are until the pass has finished. False when a pass runs already or the
    // thread cannot be created (the library then stays unregistered for this session).
    bool Start(std::vector<const PackageNode*> packages);
    bool Running() const noexcept { return job_ != nullptr; }
    // Asks the worker to stop before its next font and lets this thread's messages run until the
    // worker has ended, so the window keeps answering. Afterwards the worker touches nothing.
    void CancelAndWait();

private:
    struct Job;
    static DWORD WINAPI LoadFontThread(void* parameter);
    void OnProgress();
    void Finish();

    CPackage& library_;
    FontRegistrationEngine& registration_;
    ProgressHandler progress_;
    FinishedHandler finished_;
    winkit::Mailbox mailbox_;
    std::shared_ptr<Job> job_;
    winkit::KernelHandle thread_;
};

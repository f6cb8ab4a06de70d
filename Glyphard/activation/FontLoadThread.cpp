#include "FontLoadThread.h"

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "StartupPass.h"
#include "log/Log.h"

namespace {

constexpr UINT kProgressMessage = WM_APP + 1;
constexpr UINT kFinishedMessage = WM_APP + 2;
// The progress window follows at most this often: each post wakes the main thread, and a pass
// over thousands of registered copies is over in a fraction of a second.
constexpr ULONGLONG kProgressIntervalMs = 30;

}  // namespace

// Shared by the worker and the main thread; the worker writes, the main thread reads what the
// messages announce.
struct LoadFontPass::Job final : IPassProgress {
    Job(CPackage& library, FontRegistrationEngine& registration, HWND mailbox)
        : library(library), registration(registration), mailbox(mailbox) {}

    void FontRegistered(const std::wstring& face) override {
        std::lock_guard<std::mutex> guard(lock);
        lastFace = face;
    }
    void Advance() override {
        position.fetch_add(1, std::memory_order_relaxed);
        // One message waits at a time; the main thread reads the latest state when it comes.
        const ULONGLONG now = ::GetTickCount64();
        if (now - lastNotice < kProgressIntervalMs || notifyPending.exchange(true)) return;
        lastNotice = now;
        ::PostMessageW(mailbox, kProgressMessage, 0, 0);
    }
    bool Cancelled() const override { return cancel.load(std::memory_order_relaxed); }

    std::wstring LastFace() {
        std::lock_guard<std::mutex> guard(lock);
        return lastFace;
    }

    CPackage& library;
    FontRegistrationEngine& registration;
    const HWND mailbox;
    std::vector<const PackageNode*> packages;
    std::atomic<int> position{0};
    std::atomic<bool> notifyPending{false};
    ULONGLONG lastNotice = 0;  // the worker's own
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::size_t completedPackages = 0;  // written by the worker before `done`
    std::mutex lock;
    std::wstring lastFace;
};

LoadFontPass::LoadFontPass(CPackage& library, FontRegistrationEngine& registration)
    : library_(library), registration_(registration) {
    mailbox_.Open();
    mailbox_.On(kProgressMessage, [this](WPARAM, LPARAM) { OnProgress(); });
    mailbox_.On(kFinishedMessage, [this](WPARAM, LPARAM) {
        if (job_ != nullptr && job_->done.load()) Finish();
    });
}

LoadFontPass::~LoadFontPass() { CancelAndWait(); }

void LoadFontPass::SetHandlers(ProgressHandler progress, FinishedHandler finished) {
    progress_ = std::move(progress);
    finished_ = std::move(finished);
}

bool LoadFontPass::Start(std::vector<const PackageNode*> packages) {
    if (job_ != nullptr || mailbox_.Handle() == nullptr) return false;
    auto job = std::make_shared<Job>(library_, registration_, mailbox_.Handle());
    job->packages = std::move(packages);
    auto* parameter = new std::shared_ptr<Job>(job);
    // Created suspended and resumed, as the pass has always started.
    HANDLE thread = ::CreateThread(nullptr, 0, &LoadFontPass::LoadFontThread, parameter, CREATE_SUSPENDED, nullptr);
    if (thread == nullptr) {
        delete parameter;
        WriteLog(L"[LoadFontThread] the thread was not created (%lu)", static_cast<unsigned long>(::GetLastError()));
        return false;
    }
    job_ = std::move(job);
    thread_.reset(thread);
    ::ResumeThread(thread);
    return true;
}

DWORD WINAPI LoadFontPass::LoadFontThread(void* parameter) {
    std::shared_ptr<Job> job = std::move(*static_cast<std::shared_ptr<Job>*>(parameter));
    delete static_cast<std::shared_ptr<Job>*>(parameter);
    // Fetching a catalogue font goes through URL monikers, which want COM on this thread;
    // package fonts are never fetched.
    const bool fetches = std::any_of(job->packages.begin(), job->packages.end(),
                                     [](const PackageNode* package) { return package->IsOnline; });
    const HRESULT com = fetches ? ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
    const ULONGLONG start = ::GetTickCount64();
    StartupPass pass(job->library, job->registration);
    job->completedPackages = pass.RegisterAll(job->packages, *job);
    WriteLog(L"[LoadFontThread] %d ms\n", static_cast<int>(::GetTickCount64() - start));
    if (SUCCEEDED(com)) ::CoUninitialize();
    job->done.store(true);
    ::PostMessageW(job->mailbox, kFinishedMessage, 0, 0);
    return 0;
}

void LoadFontPass::OnProgress() {
    if (job_ == nullptr) return;
    job_->notifyPending.store(false);
    if (progress_) progress_(job_->position.load(), job_->LastFace());
}

void LoadFontPass::Finish() {
    std::shared_ptr<Job> job = std::move(job_);
    thread_.reset();
    PassOutcome outcome;
    outcome.completedPackages = job->completedPackages;
    outcome.lastRegisteredFace = job->LastFace();
    outcome.cancelled = job->cancel.load();
    if (progress_) progress_(job->position.load(), outcome.lastRegisteredFace);
    if (finished_) finished_(outcome);
}

void LoadFontPass::CancelAndWait() {
    if (job_ == nullptr) return;
    job_->cancel.store(true);
    bool quit = false;
    int quitCode = 0;
    HANDLE thread = thread_.get();
    for (;;) {
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT);
        if (woken != WAIT_OBJECT_0 + 1) break;  // the worker has ended (or the wait failed)
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = static_cast<int>(message.wParam);
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (job_ == nullptr) break;  // finished while the messages ran
    }
    if (job_ != nullptr) Finish();
    if (quit) ::PostQuitMessage(quitCode);
}

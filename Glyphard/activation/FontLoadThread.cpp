#include "Glyphard/activation/FontLoadThread.h"

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "common/log/Log.h"

using glyphard::library::CPackage;
using glyphard::library::_FontInfo;

using common::WriteLog;

namespace glyphard::activation {

namespace {

constexpr UINT kReportsMessage = WM_APP + 1;
constexpr UINT kFinishedMessage = WM_APP + 2;
constexpr UINT_PTR kPatienceTimer = 1;
// The worker wakes the main thread at most this often: each post is a message the window must
// take before the user's input, and a pass over registered copies is quick.
constexpr ULONGLONG kReportIntervalMs = 30;
// The main thread applies reports, and at the end marks the shared files, for at most this long
// per message, so that the window keeps answering during a pass over many thousand fonts.
constexpr ULONGLONG kApplyBudgetMs = 15;
// Steps between looks at the clock.
constexpr std::size_t kStepsPerLook = 64;

}  // namespace

// Shared by the worker and the main thread. The worker writes `pending` under the lock and
// `completedPackages` before `done`; everything below `backlog` is the main thread's.
struct LoadFontPass::Job final : IPassReports {
    Job(FontRegistrationEngine& registration, HWND mailbox, PassPackages packages,
        std::unordered_set<std::wstring> registeredFiles)
        : mailbox(mailbox), packages(std::move(packages)), pass(registration, std::move(registeredFiles)) {}

    void Report(PassReport report) override {
        bool post = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            pending.push_back(std::move(report));
            const ULONGLONG now = ::GetTickCount64();
            if (!notifyPending && now - lastNotice >= kReportIntervalMs) {
                notifyPending = true;
                lastNotice = now;
                post = true;
            }
        }
        if (post) ::PostMessageW(mailbox, kReportsMessage, 0, 0);
    }
    const std::atomic<bool>& Cancelled() const override { return cancel; }

    void TakePending() {
        std::vector<PassReport> taken;
        {
            std::lock_guard<std::mutex> guard(lock);
            taken.swap(pending);
            notifyPending = false;
        }
        for (PassReport& report : taken) backlog.push_back(std::move(report));
    }

    const HWND mailbox;
    const PassPackages packages;
    StartupPass pass;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::size_t completedPackages = 0;

    std::mutex lock;
    std::vector<PassReport> pending;
    bool notifyPending = false;
    ULONGLONG lastNotice = 0;

    std::deque<PassReport> backlog;
    int position = 0;
    std::wstring lastFace;
    // The worker has ended and its end reached the main thread: what is left is applied in
    // slices, then the shared files are marked in slices, then the pass finishes.
    bool ending = false;
    std::optional<SharedFileMarking> marking;
};

LoadFontPass::LoadFontPass(CPackage& library, FontRegistrationEngine& registration)
    : library_(library), registration_(registration) {
    mailbox_.Open();
    mailbox_.On(kReportsMessage, [this](WPARAM, LPARAM) { ApplySlice(); });
    mailbox_.On(kFinishedMessage, [this](WPARAM, LPARAM) {
        if (job_ == nullptr || !job_->done.load()) return;
        job_->ending = true;
        ApplySlice();
    });
    mailbox_.On(WM_TIMER, [this](WPARAM id, LPARAM) {
        if (id != kPatienceTimer) return;
        ::KillTimer(mailbox_.Handle(), kPatienceTimer);
        if (job_ == nullptr || job_->done.load()) return;
        WriteLog(L"[LoadFontThread] the pass did not stop in time; it ends without waiting for its worker");
        Finish(true);
    });
}

LoadFontPass::~LoadFontPass() {
    if (job_ != nullptr) job_->cancel.store(true);
    // The workers use the registration engine: none may outlive this object.
    if (thread_) ::WaitForSingleObject(thread_.get(), INFINITE);
    for (const winkit::KernelHandle& thread : leftBehind_) ::WaitForSingleObject(thread.get(), INFINITE);
}

void LoadFontPass::SetHandlers(ProgressHandler progress, FinishedHandler finished) {
    progress_ = std::move(progress);
    finished_ = std::move(finished);
}

bool LoadFontPass::Start(PassPackages packages) {
    if (job_ != nullptr || mailbox_.Handle() == nullptr) return false;
    auto job = std::make_shared<Job>(registration_, mailbox_.Handle(), std::move(packages), RegisteredFiles(library_));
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
                                     [](const auto& package) { return package->IsOnline; });
    const HRESULT com = fetches ? ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
    const ULONGLONG start = ::GetTickCount64();
    std::size_t fonts = 0;
    for (const auto& package : job->packages) fonts += package->fonts.size();
    WriteLog(L"[LoadFontThread] start : %d fonts", static_cast<int>(fonts));
    job->completedPackages = job->pass.RegisterAll(job->packages, *job);
    WriteLog(L"[LoadFontThread] %d ms\n", static_cast<int>(::GetTickCount64() - start));
    if (SUCCEEDED(com)) ::CoUninitialize();
    job->done.store(true);
    ::PostMessageW(job->mailbox, kFinishedMessage, 0, 0);
    return 0;
}

void LoadFontPass::ApplySlice() {
    if (job_ == nullptr) return;
    Job& job = *job_;
    const winkit::SliceBudget budget(kApplyBudgetMs);
    if (!ApplyReports(&budget) || !job.ending) return;
    if (!job.marking) job.marking.emplace(library_);
    while (!job.marking->Step(kStepsPerLook)) {
        if (budget.Spent()) {
            mailbox_.Post(kReportsMessage);
            return;
        }
    }
    Finish(false);
}

bool LoadFontPass::ApplyReports(const winkit::SliceBudget* budget) {
    Job& job = *job_;
    job.TakePending();
    std::size_t applied = 0;
    while (!job.backlog.empty()) {
        const PassReport& report = job.backlog.front();
        const _FontInfo& font = job.packages[report.package]->fonts[report.font];
        ApplyPassReport(library_, font, report);
        if (report.result == PassFontResult::kAdded || report.result == PassFontResult::kAlreadyAdded) {
            job.lastFace = font.FONTNAME;
        }
        // A font that could not be registered is not counted.
        if (report.result != PassFontResult::kFailed) ++job.position;
        job.backlog.pop_front();
        if (budget != nullptr && (++applied % kStepsPerLook) == 0 && budget->Spent()) break;
    }
    // The rest follows after the window's waiting messages.
    const bool all = job.backlog.empty();
    if (!all) mailbox_.Post(kReportsMessage);
    if (progress_) progress_(job.position, job.lastFace);
    return all;
}

void LoadFontPass::Finish(bool leftBehind) {
    // A cancelled pass that ends by itself must not leave its patience running into the next.
    ::KillTimer(mailbox_.Handle(), kPatienceTimer);
    ApplyReports(nullptr);
    if (!job_->marking) job_->marking.emplace(library_);
    job_->marking->Step(SIZE_MAX);
    std::shared_ptr<Job> job = std::move(job_);
    if (leftBehind) {
        leftBehind_.push_back(std::move(thread_));
    } else {
        thread_.reset();
    }
    PassOutcome outcome;
    outcome.completedPackages = leftBehind ? 0 : job->completedPackages;
    outcome.lastRegisteredFace = job->lastFace;
    outcome.cancelled = job->cancel.load();
    if (finished_) finished_(outcome);
}

void LoadFontPass::Cancel(std::chrono::milliseconds patience) {
    if (job_ == nullptr) return;
    job_->cancel.store(true);
    ::SetTimer(mailbox_.Handle(), kPatienceTimer, static_cast<UINT>(std::max<long long>(1, patience.count())), nullptr);
}

void LoadFontPass::FinishNow() {
    if (job_ == nullptr) return;
    job_->cancel.store(true);
    ::KillTimer(mailbox_.Handle(), kPatienceTimer);
    Finish(!job_->done.load());
}

}  // namespace glyphard::activation

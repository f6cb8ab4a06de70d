// Every download and request ends: a stop or a time limit ends a download at once even while the
// service sends nothing, a request to a service that never answers fails after its timeout, and
// a font file larger than its cap is refused without leaving anything behind.
#include "tests/support/SilentListener.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "tests/online/OnlineTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "common/io/FileSystem.h"
#include "common/net/FileDownload.h"
#include "common/net/ProgressCallback.h"
#include "Glyphard/online/HttpRequest.h"
#include "Glyphard/online/ServiceFontFetcher.h"

using glyphard::online::HttpRequest;
using glyphard::online::ServiceFontFetcher;

using common::DownloadOptions;
using common::FileDownloadFromURL;
using common::FileExists;
using common::ProgressCallback;
using common::ReadWholeFile;

using namespace std::chrono_literals;

namespace {

// `work` on a thread of its own, which the test waits for no longer than it says: a call that
// never returns fails the test instead of holding it. The work owns what it uses.
class Worker {
public:
    explicit Worker(std::function<void()> work) {
        auto owned = new std::function<void()>(std::move(work));
        thread_ = ::CreateThread(nullptr, 0, &Run, owned, 0, nullptr);
        if (thread_ == nullptr) delete owned;
    }
    ~Worker() {
        if (thread_ != nullptr) ::CloseHandle(thread_);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool EndedWithin(std::chrono::milliseconds limit) const {
        return thread_ != nullptr && ::WaitForSingleObject(thread_, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
    }

private:
    static DWORD WINAPI Run(void* parameter) {
        std::unique_ptr<std::function<void()>> job(static_cast<std::function<void()>*>(parameter));
        (*job)();
        return 0;
    }

    HANDLE thread_ = nullptr;
};

bool EndsWithin(std::chrono::milliseconds limit, std::function<void()> work) {
    return Worker(std::move(work)).EndedWithin(limit);
}

// Asks the download to stop once `after` has passed.
class StopAfter final : public ProgressCallback {
public:
    explicit StopAfter(std::chrono::milliseconds after) : end_(::GetTickCount64() + after.count()) {}

private:
    bool Step(ULONG, ULONG) override { return ::GetTickCount64() < end_; }
    ULONGLONG end_;
};

struct Outcome {
    std::atomic<bool> result{true};
    std::atomic<ULONGLONG> elapsedMs{0};
};

TEST(DownloadLimitsTest, AStopOrTheTimeLimitEndsADownloadTheServiceNeverAnswers) {
    SilentListener silent(SilentListener::Connections::kHeld);
    ASSERT_TRUE(silent.Listening());
    ScratchFolder folder;
    for (bool byTimeLimit : {false, true}) {
        SCOPED_TRACE(byTimeLimit ? "the time limit" : "a stop");
        const std::wstring target = folder.File(byTimeLimit ? L"limited.ttf" : L"stopped.ttf");
        auto outcome = std::make_shared<Outcome>();
        LogCapture log;
        ASSERT_TRUE(EndsWithin(20s, [outcome, url = silent.Url() + L"/a.ttf", target, byTimeLimit] {
            StopAfter stop(byTimeLimit ? 60s : 300ms);
            DownloadOptions options;
            if (byTimeLimit) options.timeLimit = 300ms;
            const ULONGLONG start = ::GetTickCount64();
            outcome->result = FileDownloadFromURL(url, target, &stop, options);
            outcome->elapsedMs = ::GetTickCount64() - start;
        })) << "the download did not end";
        EXPECT_FALSE(outcome->result.load());
        EXPECT_LT(outcome->elapsedMs.load(), 3000u);
        EXPECT_FALSE(FileExists(target));
        if (byTimeLimit) {
            EXPECT_TRUE(log.Contains(L"a.ttf : INET_E_CONNECTION_TIMEOUT"));
        }
    }
}

// Both forms fail once their timeout has passed, as for a service that cannot be reached.
TEST(DownloadLimitsTest, RequestsToAServiceThatNeverAnswersFailAfterTheirTimeout) {
    SilentListener silent(SilentListener::Connections::kHeld);
    ASSERT_TRUE(silent.Listening());
    auto get = std::make_shared<Outcome>();
    auto post = std::make_shared<Outcome>();
    const std::wstring url = silent.Url() + L"/ping2/";
    // Side by side: each waits out its own timeout.
    Worker posting([post, url] {
        std::wstring response;
        post->result = HttpRequest(url, L"userid=demo", response);
    });
    Worker getting([get, url] {
        std::wstring response;
        get->result = HttpRequest(url, response);
    });
    EXPECT_TRUE(getting.EndedWithin(90s)) << "the GET did not end";
    EXPECT_TRUE(posting.EndedWithin(90s)) << "the POST did not end";
    EXPECT_FALSE(get->result.load());
    EXPECT_FALSE(post->result.load());
}

class FontFetchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh"; }
    bool Leftovers() const { return FileExists(target) || FileExists(target + L".part"); }

    ScratchFolder folder;
    const std::wstring target = folder.File(L"NanumSquareR.tmp");
};

TEST_F(FontFetchTest, AFontFileWithinItsCapArrivesWholeAndALargerOneLeavesNothing) {
    ServiceFontFetcher fetcher(ServiceUrl() + L"/files/");
    ASSERT_TRUE(fetcher.Fetch(L"NanumSquareR.ttf", target, nullptr));
    std::string stored, original;
    ReadWholeFile(target, stored);
    ReadWholeFile(ServiceDataFile(L"files/NanumSquareR.ttf"), original);
    EXPECT_TRUE(stored == original);
    EXPECT_FALSE(FileExists(target + L".part"));
    ::DeleteFileW(target.c_str());

    // 723,640 bytes against a cap of 512 KiB, announced by the service and not.
    fetcher.SetSizeCap(512u << 10);
    LogCapture log;
    EXPECT_FALSE(fetcher.Fetch(L"NanumSquareR.ttf", target, nullptr));
    EXPECT_FALSE(Leftovers());
    EXPECT_TRUE(log.Contains(L"NanumSquareR.ttf : larger than 524288 bytes"));
    ServiceFontFetcher unannounced(ServiceUrl() + L"/test/bytes?chunked=1&n=600000&f=");
    unannounced.SetSizeCap(512u << 10);
    EXPECT_FALSE(unannounced.Fetch(L"x.ttf", target, nullptr));
    EXPECT_FALSE(Leftovers());
}

// The start-up pass's worker fetches with the pass's stop: set while the service is silent, it
// ends the download at once; without a stop the fetch's time limit ends it.
TEST_F(FontFetchTest, TheStopAndTheTimeLimitEndAFetchTheServiceNeverAnswers) {
    SilentListener silent(SilentListener::Connections::kHeld);
    ASSERT_TRUE(silent.Listening());
    for (bool byTimeLimit : {false, true}) {
        SCOPED_TRACE(byTimeLimit ? "the time limit" : "the stop");
        auto outcome = std::make_shared<Outcome>();
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        std::unique_ptr<Worker> stopper;
        if (!byTimeLimit) {
            stopper = std::make_unique<Worker>([cancel] {
                ::Sleep(300);
                cancel->store(true);
            });
        }
        ASSERT_TRUE(EndsWithin(20s, [outcome, cancel, url = silent.Url() + L"/", target = target, byTimeLimit] {
            ServiceFontFetcher fetcher(url);
            if (byTimeLimit) fetcher.SetTimeLimit(300ms);
            const ULONGLONG start = ::GetTickCount64();
            outcome->result = fetcher.Fetch(L"NanumSquareR.ttf", target, cancel.get());
            outcome->elapsedMs = ::GetTickCount64() - start;
        })) << "the fetch did not end";
        if (stopper) {
            EXPECT_TRUE(stopper->EndedWithin(20s));
        }
        EXPECT_FALSE(outcome->result.load());
        EXPECT_LT(outcome->elapsedMs.load(), 3000u);
        EXPECT_FALSE(Leftovers());
    }
}

}  // namespace

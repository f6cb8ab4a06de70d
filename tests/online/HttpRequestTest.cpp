// Requests and downloads under Wine against the local service.
#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <functional>
#include <string>
#include <vector>

#include "Glyphard/process/AppState.h"
#include "tests/online/OnlineTestSupport.h"
#include "tests/support/ScratchFolder.h"
#include "common/io/FileSystem.h"
#include "Glyphard/online/ConnectionQuestion.h"
#include "Glyphard/online/ConnectionState.h"
#include "common/net/FileDownload.h"
#include "Glyphard/online/DownloadProgress.h"
#include "Glyphard/online/HttpRequest.h"

using glyphard::online::ConnectionQuestion;
using glyphard::online::DownloadProgress;
using glyphard::online::GetConnectionState;
using glyphard::online::HttpRequest;
using glyphard::online::IsOnline;
using glyphard::online::ProgressUnits;
using glyphard::online::ServerUnreachable;
using glyphard::online::SystemConnectionState;
using glyphard::online::kConnectionNone;
using glyphard::online::kConnectionOnline;
using glyphard::online::kServerUnreachableBit;

using common::DownloadErrorDescription;
using common::DownloadOptions;
using common::FileDownloadFromURL;
using common::FileExists;
using common::ReadWholeFile;

namespace {

// Sends requests and downloads to the local service and checks the answer text, the target file,
// the progress view and the log. The echo address reports the method, headers and body it
// received, so a request is judged from the server's side. A test that looks for a log line
// creates its LogCapture before the call, because the constructor clears the shared lines and
// installs the sink. Two of the connection tests run the thread's messages themselves, since an
// answer is delivered through the message queue. Process-wide settings and flags are put back at
// the end of the test that changes them.
constexpr wchar_t kNowhere[] = L"http://127.0.0.1:1/";  // nothing listens on port 1

std::string FileBytes(const std::wstring& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

TEST(HttpRequestTest, GetSendsTheUrlAsUtf8AndDecodesTheAnswer) {
    ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
    std::wstring response;
    // The two Hangul characters have to leave as the bytes ED 95 9C EA B8 80; in another encoding
    // the echoed name would differ. A hex escape takes every hex digit that follows it, so the `&`
    // here also ends the second character.
    ASSERT_TRUE(HttpRequest(ServiceUrl() + L"/test/echo?name=\xD55C\xAE00&n=1", response));
    EXPECT_NE(response.find(L"method=GET"), std::wstring::npos) << response;
    EXPECT_NE(response.find(L"name:\xD55C\xAE00;"), std::wstring::npos) << response;
    EXPECT_NE(response.find(L"\xD55C\xAE00 \xB05D"), std::wstring::npos) << response;  // "한글 끝" from UTF-8
}

TEST(HttpRequestTest, PostSendsTheFormInCodePage949ToTheUrlsPort) {
    std::wstring response;
    ASSERT_TRUE(HttpRequest(ServiceUrl() + L"/test/echo", L"userid=\xD64D\xAE38\xB3D9&ePassword=abc", response));
    EXPECT_NE(response.find(L"method=POST"), std::wstring::npos) << response;
    // The newline closes the match: without it a body with extra bytes after `abc` would pass as
    // well.
    EXPECT_NE(response.find(L"body=userid=\xD64D\xAE38\xB3D9&ePassword=abc\n"), std::wstring::npos) << response;
    EXPECT_NE(response.find(L"content-type=application/x-www-form-urlencoded"), std::wstring::npos) << response;
    EXPECT_NE(response.find(L"user-agent=Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; rv:11.0)  like Gecko"),
              std::wstring::npos)
        << response;
    const std::wstring port = ServiceUrl().substr(ServiceUrl().rfind(L':'));
    EXPECT_NE(response.find(L"host=127.0.0.1" + port), std::wstring::npos) << response;
}

TEST(HttpRequestTest, ErrorPagesAndOddAnswersAreAnswers) {
    std::wstring page;
    // The result tells whether an answer came, not whether its status was good: a 404 returns true
    // and its page is handed over like any other text.
    EXPECT_TRUE(HttpRequest(ServiceUrl() + L"/test/404", page));
    EXPECT_NE(page.find(L"404 \xD398\xC774\xC9C0"), std::wstring::npos) << page;

    std::wstring empty = L"kept ";
    EXPECT_TRUE(HttpRequest(ServiceUrl() + L"/test/empty", empty));
    EXPECT_EQ(empty, L"kept ");  // appended to, never replaced

    std::wstring notUtf8;
    EXPECT_TRUE(HttpRequest(ServiceUrl() + L"/test/cp949", notUtf8));
    // Bytes that are not valid UTF-8 become U+FFFD instead of failing the request, and the plain
    // text in the same answer survives.
    EXPECT_NE(notUtf8.find(L'\xFFFD'), std::wstring::npos);
    EXPECT_NE(notUtf8.find(L" text"), std::wstring::npos);

    std::wstring slow;
    EXPECT_TRUE(HttpRequest(ServiceUrl() + L"/test/slow?ms=300", slow));
    EXPECT_EQ(slow, L"slow answer");
}

TEST(HttpRequestTest, AnUnreachableServiceFailsWithTheLogLine) {
    for (bool post : {false, true}) {
        // A new capture for each pass empties the lines, so the line logged by the GET cannot
        // satisfy the check for the POST.
        LogCapture log;
        std::wstring response;
        const bool answered = post ? HttpRequest(kNowhere, L"a=b", response) : HttpRequest(kNowhere, response);
        EXPECT_FALSE(answered);
        EXPECT_TRUE(log.Contains(L"[HttpRequest][ERROR] \xC11C\xBC84 \xC5F0\xACB0\xC5D0 \xC2E4\xD328\xD588\xC2B5\xB2C8\xB2E4."));
    }
}

TEST(DownloadTest, DownloadsAFontFileWithProgress) {
    ScratchFolder folder;
    RecordingProgress view;
    // The callback is given the view's address, so the view is declared first and outlives it.
    DownloadProgress callback(&view);
    const std::wstring target = folder.File(L"NanumSquareR.ttf");
    ASSERT_TRUE(FileDownloadFromURL(ServiceUrl() + L"/files/NanumSquareR.ttf", target, &callback));
    EXPECT_EQ(FileBytes(target), FileBytes(ServiceDataFile(L"files/NanumSquareR.ttf")));
    // 723,640 bytes are 11 units of 65,535 bytes.
    EXPECT_EQ(view.rangeMax, 11);
    ASSERT_FALSE(view.positions.empty());
    // The division drops the remainder: 11 units cover 720,885 bytes and the last 2,755 do not
    // make another unit, so the final position still equals the end of the range.
    EXPECT_EQ(view.positions.back(), 11);
    EXPECT_FALSE(callback.StopRequested());
}

TEST(DownloadTest, ADownloadWithoutATotalSizeStillCompletes) {
    ScratchFolder folder;
    RecordingProgress view;
    DownloadProgress callback(&view);
    const std::wstring target = folder.File(L"chunked.bin");
    ASSERT_TRUE(FileDownloadFromURL(ServiceUrl() + L"/test/bytes?n=300000&chunked=1", target, &callback));
    EXPECT_EQ(FileBytes(target).size(), 300000u);
    // A chunked answer states no total, so the range stays at its initial 0. The recording view
    // keeps the largest maximum it was given, so a range set in between would still show here.
    EXPECT_EQ(view.rangeMax, 0);
}

TEST(DownloadTest, FailedDownloadsLogTheUrlAndTheError) {
    ScratchFolder folder;
    // Two different failures: a service that answers but lacks the file, and an address where no
    // connection can be made. Both have to log in the same form.
    for (const std::wstring& url : {ServiceUrl() + L"/files/NoSuchFont.ttf", std::wstring(kNowhere) + L"x.ttf"}) {
        LogCapture log;
        EXPECT_FALSE(FileDownloadFromURL(url, folder.File(L"x.ttf"), nullptr)) << url;
        // This has to stop the test, because `back()` on an empty vector is undefined.
        ASSERT_FALSE(log.All().empty());
        // `rfind` with position 0 matches only at the start of the line, so 0 means that the line
        // begins with the address.
        EXPECT_EQ(log.All().back().rfind(url + L" : ", 0), 0u) << log.All().back();
    }
}

// WinINet and the moniker service also read local files, shares and ftp: only web addresses
// are requested, whatever a setting or document says.
TEST(DownloadTest, OnlyWebAddressesAreRequested) {
    ScratchFolder folder;
    // The file really exists, so a refusal comes from the kind of address and not from a missing
    // file.
    folder.WriteText(L"local.ttf", "a local file");
    std::wstring local = folder.File(L"local.ttf");
    std::wstring fileUrl = L"file:///" + local;
    for (wchar_t& c : fileUrl) {
        if (c == L'\\') c = L'/';
    }
    for (const std::wstring& url : {fileUrl, local, std::wstring(L"ftp://127.0.0.1/x.ttf")}) {
        LogCapture log;
        EXPECT_FALSE(FileDownloadFromURL(url, folder.File(L"copy.ttf"), nullptr)) << url;
        EXPECT_FALSE(FileExists(folder.File(L"copy.ttf"))) << url;
        std::wstring response;
        EXPECT_FALSE(HttpRequest(url, response)) << url;
        EXPECT_FALSE(HttpRequest(url, L"a=b", response)) << url;
        EXPECT_TRUE(response.empty()) << url;
        EXPECT_TRUE(log.Contains(L"not an http or https address")) << url;
    }
}

// Answers are read up to the "AnswerLimitMB" cap; a larger one, announced or not, fails with a
// line of its own and nothing of it is kept.
TEST(HttpRequestTest, AnswersLargerThanTheCapFail) {
    glyphard::AppSettings& settings = glyphard::TheAppState().settings;
    // The settings belong to the whole process, so the old cap is put back at the end. The checks
    // in between are EXPECTs, which do not leave the test early.
    const std::uint64_t kept = settings.answerCap;
    settings.answerCap = 1u << 20;
    // With `0` the size is announced and can be refused up front; with `1` it is not, so the
    // excess can show only while reading.
    for (const wchar_t* chunked : {L"0", L"1"}) {
        SCOPED_TRACE(chunked);
        std::wstring response;
        // The cap itself is still allowed: 1,048,576 bytes pass and 1,048,577 fail.
        EXPECT_TRUE(HttpRequest(ServiceUrl() + L"/test/bytes?n=1048576&chunked=" + chunked, response));
        EXPECT_EQ(response.size(), 1048576u);
        LogCapture log;
        // Answers are appended, so without this the text of the successful request would remain
        // and the check for an empty response would fail.
        response.clear();
        EXPECT_FALSE(HttpRequest(ServiceUrl() + L"/test/bytes?n=1048577&chunked=" + chunked, response));
        EXPECT_TRUE(response.empty());
        EXPECT_TRUE(log.Contains(L"[HttpRequest][ERROR] the answer is larger than 1048576 bytes"));

        ScratchFolder folder;
        const std::wstring target = folder.File(L"answer.bin");
        DownloadOptions capped;
        capped.sizeCap = settings.answerCap;
        EXPECT_TRUE(FileDownloadFromURL(ServiceUrl() + L"/test/bytes?n=1048576&chunked=" + chunked, target, nullptr,
                                        capped));
        // The target still holds the file from the download just before, so the check after this
        // call shows that a refused download leaves neither a partial file nor the earlier one.
        EXPECT_FALSE(FileDownloadFromURL(ServiceUrl() + L"/test/bytes?n=3000000&chunked=" + chunked, target, nullptr,
                                         capped));
        EXPECT_FALSE(FileExists(target));
    }
    // An answer without end (1 GiB) is read no further than the cap.
    settings.answerCap = 4u << 20;
    // Created after the loop's captures have ended: each destructor sets the sink to null, so a
    // capture that overlapped them would stop receiving lines.
    LogCapture log;
    std::wstring response;
    EXPECT_FALSE(HttpRequest(ServiceUrl() + L"/test/endless/login/", L"userid=demo&ePassword=x", response));
    EXPECT_TRUE(log.Contains(L"the answer is larger than 4194304 bytes"));
    settings.answerCap = kept;
}

// An address that carries a session ID leaves no entry in the system's URL cache, where any
// program of the user could read it.
TEST(DownloadTest, AnAddressWithASessionLeavesNoCacheEntry) {
    ScratchFolder folder;
    // The first pass, without the option, is the comparison: it shows whether this system caches
    // downloads at all.
    for (bool keepOut : {false, true}) {
        // Each pass has an address of its own, so an entry left by one cannot be taken for the
        // other's.
        const std::wstring url = ServiceUrl() + L"/files/NanumSquareR.ttf?sessionid=SECRET" + (keepOut ? L"1" : L"0");
        DownloadOptions options;
        options.keepOutOfCache = keepOut;
        ASSERT_TRUE(FileDownloadFromURL(url, folder.File(L"a.ttf"), nullptr, options));
        DWORD size = 0;
        // Only the existence of the entry matters. Called without a buffer, the function fails
        // with ERROR_INSUFFICIENT_BUFFER when there is an entry, so that error counts as found.
        const bool cached = ::GetUrlCacheEntryInfoW(url.c_str(), nullptr, &size) ||
                            ::GetLastError() == ERROR_INSUFFICIENT_BUFFER;
        if (keepOut) {
            EXPECT_FALSE(cached) << "the session's address is in the URL cache";
        } else if (!cached) {
            GTEST_LOG_(INFO) << "this system keeps no cache entry for downloads at all";
        }
        ::DeleteUrlCacheEntryW(url.c_str());
    }
}

TEST(DownloadTest, ErrorDescriptionsNameTheKnownCodes) {
    EXPECT_EQ(DownloadErrorDescription(static_cast<HRESULT>(0x800C0005), L"u", L"p"), L"INET_E_RESOURCE_NOT_FOUND");
    EXPECT_EQ(DownloadErrorDescription(static_cast<HRESULT>(0x800C000B), L"u", L"p"), L"INET_E_CONNECTION_TIMEOUT");
    // A code without a name of its own gets a text with the address, the path and the code in hex,
    // whereas the named codes above give the name alone.
    EXPECT_EQ(DownloadErrorDescription(static_cast<HRESULT>(0x800C000A), L"http://h/f", L"C:\\f"),
              L"[FileDownloadFromURL]http://h/f, C:\\f\nErrorCode : 0x800c000a");
    // Only whole units count: 65,534 is one byte short of the first, and 65,535 * 3 + 7 = 196,612
    // holds three with 7 bytes left over.
    EXPECT_EQ(ProgressUnits(65534), 0);
    EXPECT_EQ(ProgressUnits(65535 * 3 + 7), 3);
}

// Runs the thread's messages until `done` or the deadline.
bool PumpUntil(const std::function<bool()>& done, DWORD deadlineMs = 10000) {
    const ULONGLONG end = ::GetTickCount64() + deadlineMs;
    while (!done() && ::GetTickCount64() < end) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        // Waits for new input, but at most 20 ms, so a condition that changes without a message is
        // noticed too. The queue is emptied first because this wait does not wake for messages
        // that an earlier look has already seen.
        if (!done()) ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    // Asked once more, so a condition met just as the deadline passes still counts.
    return done();
}

TEST(ConnectionStateTest, TheQuestionAnswersOnTheAskingThreadOnce) {
    ConnectionQuestion question;
    std::vector<unsigned> answers;
    DWORD answeringThread = 0;
    // The answer runs from this thread's message loop, so the captured locals need no lock, and
    // nothing arrives until PumpUntil runs.
    ASSERT_TRUE(question.Ask([&](unsigned state) {
        answers.push_back(state);
        answeringThread = ::GetCurrentThreadId();
    }));
    // The first question is still open, as no message has been handled since, and a second one is
    // refused meanwhile.
    EXPECT_FALSE(question.Ask([](unsigned) {}));
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answeringThread, ::GetCurrentThreadId());
    EXPECT_EQ(answers.front(), SystemConnectionState());
}

TEST(ConnectionStateTest, NoAnswerAfterTheQuestionIsGone) {
    // Declared outside the block, so that an answer arriving too late would set a live variable
    // and be noticed.
    bool answered = false;
    {
        ConnectionQuestion question;
        ASSERT_TRUE(question.Ask([&](unsigned) { answered = true; }));
        // Gone with its answer possibly posted but not yet handled.
    }
    // A message posted after the question's end arrives after any answer it had posted.
    winkit::Mailbox later;
    ASSERT_TRUE(later.Open());
    bool reached = false;
    later.On(WM_APP + 7, [&](WPARAM, LPARAM) { reached = true; });
    ASSERT_TRUE(later.Post(WM_APP + 7));
    ASSERT_TRUE(PumpUntil([&] { return reached; }));
    EXPECT_FALSE(answered);
}

TEST(ConnectionStateTest, TheUnreachableMarkSpoilsOnline) {
    const unsigned plain = GetConnectionState();
    EXPECT_TRUE(plain == kConnectionOnline || plain == kConnectionNone) << plain;
    ServerUnreachable = true;
    // The mark is added to the state and does not replace it: the bits of the plain state remain
    // readable beside it.
    EXPECT_EQ(GetConnectionState(), plain | kServerUnreachableBit);
    EXPECT_FALSE(IsOnline());
    // The flag is global; left set, it would make later tests in this process see the service as
    // unreachable.
    ServerUnreachable = false;
    EXPECT_EQ(GetConnectionState(), plain);
}

}  // namespace

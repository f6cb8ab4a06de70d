// Requests and downloads under Wine against the local service.
#include <gtest/gtest.h>

#include <string>

#include "OnlineTestSupport.h"
#include "ScratchFolder.h"
#include "io/FileSystem.h"
#include "online/ConnectionState.h"
#include "net/FileDownload.h"
#include "online/DownloadProgress.h"
#include "online/HttpRequest.h"

namespace {

constexpr wchar_t kNowhere[] = L"http://127.0.0.1:1/";  // nothing listens on port 1

std::string FileBytes(const std::wstring& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

TEST(HttpRequestTest, GetSendsTheUrlAsUtf8AndDecodesTheAnswer) {
    ASSERT_FALSE(ServiceUrl().empty()) << "run through with_service.sh";
    std::wstring response;
    ASSERT_TRUE(HttpRequest(ServiceUrl() + L"/test/echo?name=\xD55C\xAE00&n=1", response));
    EXPECT_NE(response.find(L"method=GET"), std::wstring::npos) << response;
    EXPECT_NE(response.find(L"name:\xD55C\xAE00;"), std::wstring::npos) << response;
    EXPECT_NE(response.find(L"\xD55C\xAE00 \xB05D"), std::wstring::npos) << response;  // "한글 끝" from UTF-8
}

TEST(HttpRequestTest, PostSendsTheFormInCodePage949ToTheUrlsPort) {
    std::wstring response;
    ASSERT_TRUE(HttpRequest(ServiceUrl() + L"/test/echo", L"userid=\xD64D\xAE38\xB3D9&ePassword=abc", response));
    EXPECT_NE(response.find(L"method=POST"), std::wstring::npos) << response;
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
    EXPECT_TRUE(HttpRequest(ServiceUrl() + L"/test/404", page));
    EXPECT_NE(page.find(L"404 \xD398\xC774\xC9C0"), std::wstring::npos) << page;

    std::wstring empty = L"kept ";
    EXPECT_TRUE(HttpRequest(ServiceUrl() + L"/test/empty", empty));
    EXPECT_EQ(empty, L"kept ");  // appended to, never replaced

    std::wstring notUtf8;
    EXPECT_TRUE(HttpRequest(ServiceUrl() + L"/test/cp949", notUtf8));
    EXPECT_NE(notUtf8.find(L'\xFFFD'), std::wstring::npos);
    EXPECT_NE(notUtf8.find(L" text"), std::wstring::npos);

    std::wstring slow;
    EXPECT_TRUE(HttpRequest(ServiceUrl() + L"/test/slow?ms=300", slow));
    EXPECT_EQ(slow, L"slow answer");
}

TEST(HttpRequestTest, AnUnreachableServiceFailsWithTheLogLine) {
    for (bool post : {false, true}) {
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
    DownloadProgress callback(&view);
    const std::wstring target = folder.File(L"NanumSquareR.ttf");
    ASSERT_TRUE(FileDownloadFromURL(ServiceUrl() + L"/files/NanumSquareR.ttf", target, &callback));
    EXPECT_EQ(FileBytes(target), FileBytes(ServiceDataFile(L"files/NanumSquareR.ttf")));
    // 723,640 bytes are 11 units of 65,535 bytes.
    EXPECT_EQ(view.rangeMax, 11);
    ASSERT_FALSE(view.positions.empty());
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
    EXPECT_EQ(view.rangeMax, 0);
}

TEST(DownloadTest, FailedDownloadsLogTheUrlAndTheError) {
    ScratchFolder folder;
    for (const std::wstring& url : {ServiceUrl() + L"/files/NoSuchFont.ttf", std::wstring(kNowhere) + L"x.ttf"}) {
        LogCapture log;
        EXPECT_FALSE(FileDownloadFromURL(url, folder.File(L"x.ttf"), nullptr)) << url;
        ASSERT_FALSE(log.All().empty());
        EXPECT_EQ(log.All().back().rfind(url + L" : ", 0), 0u) << log.All().back();
    }
}

TEST(DownloadTest, ErrorDescriptionsNameTheKnownCodes) {
    EXPECT_EQ(DownloadErrorDescription(static_cast<HRESULT>(0x800C0005), L"u", L"p"), L"INET_E_RESOURCE_NOT_FOUND");
    EXPECT_EQ(DownloadErrorDescription(static_cast<HRESULT>(0x800C000B), L"u", L"p"), L"INET_E_CONNECTION_TIMEOUT");
    EXPECT_EQ(DownloadErrorDescription(static_cast<HRESULT>(0x800C000A), L"http://h/f", L"C:\\f"),
              L"[FileDownloadFromURL]http://h/f, C:\\f\nErrorCode : 0x800c000a");
    EXPECT_EQ(ProgressUnits(65534), 0);
    EXPECT_EQ(ProgressUnits(65535 * 3 + 7), 3);
}

TEST(ConnectionStateTest, TheUnreachableMarkSpoilsOnline) {
    const unsigned plain = GetConnectionState();
    EXPECT_TRUE(plain == kConnectionOnline || plain == kConnectionNone) << plain;
    ServerUnreachable = true;
    EXPECT_EQ(GetConnectionState(), plain | kServerUnreachableBit);
    EXPECT_FALSE(IsOnline());
    ServerUnreachable = false;
    EXPECT_EQ(GetConnectionState(), plain);
}

}  // namespace

/*
 * Sends GET and POST requests over WinINet and appends the decoded answer to the caller's text.
 * Both forms refuse anything but a web address, open a session of their own with its timeouts,
 * build the request and hand it to ReadAnswer, which turns the result of ReadBody into true or
 * false. The handle objects close in reverse order of opening, so a request closes before the
 * connection and session it came from. Connection failures share one log line through Fail; a
 * refused address and an oversized answer log their own.
 */
#include "HttpRequest.h"

#include <windows.h>
#include <wininet.h>

#include <string>
#include <vector>

#include "AppState.h"
#include "log/Log.h"
#include "net/WebAddress.h"
#include "text/TextConversion.h"

using common::IsWebAddress;
using common::Utf8ToWide;
using common::WideToCp949;
using common::WideToUtf8;
using common::WriteLog;

namespace glyphard::online {

namespace {

constexpr wchar_t kAgent[] = L"Glyphard";
constexpr wchar_t kFormContentType[] = L"Content-Type: application/x-www-form-urlencoded";
constexpr wchar_t kUserAgentHeader[] = L"User-Agent: Mozilla/5.0 (Windows NT 6.1; WOW64; Trident/7.0; rv:11.0)  like Gecko";

// Owns one WinINet handle and closes it on every way out of the scope. Copying is disabled because
// two owners would close the same handle twice.
struct InternetHandle {
    HINTERNET handle = nullptr;
    explicit InternetHandle(HINTERNET opened) : handle(opened) {}
    ~InternetHandle() {
        if (handle != nullptr) InternetCloseHandle(handle);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    explicit operator bool() const { return handle != nullptr; }
};

bool Fail() {
    WriteLog(L"[HttpRequest][ERROR] 서버 연결에 실패했습니다.");
    return false;
}

HINTERNET OpenSession(DWORD timeoutMs) {
    HINTERNET session = InternetOpenW(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (session == nullptr) return nullptr;
    // Connections and requests inherit the session's timeouts, so these are set before any is
    // opened from it.
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                         INTERNET_OPTION_CONTROL_SEND_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                         INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
        InternetSetOptionW(session, option, &timeoutMs, sizeof timeoutMs);
    }
    return session;
}

// Broken and TooLarge stay apart because ReadBody has already logged the second, and ReadAnswer
// must add the connection failure line only for the first.
enum class BodyResult { Read, Broken, TooLarge };

// The whole body, decoded once: a multi-byte character may straddle two reads. An answer past
// the cap is not an answer: an endless one would otherwise take all memory.
BodyResult ReadBody(HINTERNET request, std::wstring& response) {
    const std::uint64_t cap = AnswerCap();
    std::string bytes;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(request, buffer.data(), static_cast<DWORD>(buffer.size()), &read)) {
            // What arrived before the break is still appended, so response can hold partial text
            // although the request returns false.
            response += Utf8ToWide(bytes);
            return BodyResult::Broken;
        }
        // A successful read of zero bytes marks the end of the body.
        if (read == 0) break;
        // The subtraction cannot wrap, because earlier reads passed this same test and
        // bytes.size() is therefore at most cap. With a cap of 100,000 and 65,536 bytes held, a
        // read of 34,464 is accepted and one of 34,465 is refused.
        if (read > cap - bytes.size()) {
            WriteLog(L"[HttpRequest][ERROR] the answer is larger than %llu bytes", static_cast<unsigned long long>(cap));
            return BodyResult::TooLarge;
        }
        bytes.append(buffer.data(), read);
    }
    response += Utf8ToWide(bytes);
    return BodyResult::Read;
}

bool ReadAnswer(HINTERNET request, std::wstring& response) {
    switch (ReadBody(request, response)) {
    case BodyResult::Read: return true;
    case BodyResult::Broken: return Fail();
    case BodyResult::TooLarge: return false;
    }
    return false;
}

// WinINet also speaks ftp: and reads the cache; only web addresses are requested.
bool RefuseNonWebAddress(const std::wstring& url) {
    if (IsWebAddress(url)) return false;
    WriteLog(L"[HttpRequest][ERROR] not an http or https address");
    return true;
}

}  // namespace

bool HttpRequest(const std::wstring& url, std::wstring& response) {
    if (RefuseNonWebAddress(url)) return false;
    InternetHandle session(OpenSession(kGetTimeoutMs));
    if (!session) return Fail();
    const std::string utf8Url = WideToUtf8(url);
    InternetHandle request(InternetOpenUrlA(session.handle, utf8Url.c_str(), nullptr, 0,
                                            INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                                INTERNET_FLAG_TRANSFER_BINARY,
                                            1));
    if (!request) return Fail();
    return ReadAnswer(request.handle, response);
}

bool HttpRequest(const std::wstring& url, const std::wstring& body, std::wstring& response) {
    if (RefuseNonWebAddress(url)) return false;
    InternetHandle session(OpenSession(kPostTimeoutMs));
    if (!session) return Fail();

    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof parts;
    wchar_t host[INTERNET_MAX_HOST_NAME_LENGTH + 1] = {};
    parts.lpszHostName = host;
    parts.dwHostNameLength = INTERNET_MAX_HOST_NAME_LENGTH + 1;
    // A null pointer with a nonzero length asks for a pointer instead of a copy. These parts are
    // not NUL-terminated, so they are read with their lengths, and url must stay unchanged while
    // they are in use.
    parts.dwUrlPathLength = 1;  // pointers into the URL
    parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlW(url.c_str(), 0, 0, &parts)) return Fail();
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return Fail();
    // The request needs path and query as one text: "/a" and "?b=1" become "/a?b=1". An address
    // with neither asks for "/".
    std::wstring object(parts.lpszUrlPath ? parts.lpszUrlPath : L"", parts.dwUrlPathLength);
    if (parts.lpszExtraInfo != nullptr) object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (object.empty()) object = L"/";

    InternetHandle connection(
        InternetConnectW(session.handle, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1));
    if (!connection) return Fail();
    DWORD flags = INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
    InternetHandle request(HttpOpenRequestW(connection.handle, L"POST", object.c_str(), nullptr, L"", nullptr, flags, 1));
    if (!request) return Fail();
    // A length of -1 tells WinINet to measure the NUL-terminated header itself.
    HttpAddRequestHeadersW(request.handle, kFormContentType, static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    HttpAddRequestHeadersW(request.handle, kUserAgentHeader, static_cast<DWORD>(-1), HTTP_ADDREQ_FLAG_ADD_IF_NEW);

    // The size sent is taken from the converted bytes, not from body, since a Korean character
    // takes two bytes in code page 949.
    std::string form = WideToCp949(body);
    if (!HttpSendRequestW(request.handle, kUserAgentHeader, static_cast<DWORD>(-1), form.data(),
                          static_cast<DWORD>(form.size()))) {
        return Fail();
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    HttpQueryInfoW(request.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
    return ReadAnswer(request.handle, response);
}

// Read from the settings at each call; ReadBody fetches it once per answer, so a change does not
// affect an answer already being read.
std::uint64_t AnswerCap() { return glyphard::TheAppState().settings.answerCap; }

}  // namespace glyphard::online

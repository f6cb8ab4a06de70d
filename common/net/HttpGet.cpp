#include "common/net/HttpGet.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "common/text/TextConversion.h"

namespace common {

void SetRequestTimeouts(HINTERNET handle, DWORD timeoutMs) {
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                         INTERNET_OPTION_CONTROL_SEND_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT,
                         INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
        ::InternetSetOptionW(handle, option, &timeoutMs, sizeof timeoutMs);
    }
}

bool HttpGet::Send(const std::wstring& url, DWORD timeoutMs, const wchar_t* agent) {
    session_.reset(::InternetOpenW(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session_) return false;
    SetRequestTimeouts(session_.get(), timeoutMs);

    std::string bytes = WideToUtf8(url);
    URL_COMPONENTSA parts{};
    parts.dwStructSize = sizeof parts;
    std::vector<char> host(INTERNET_MAX_HOST_NAME_LENGTH + 1);
    parts.lpszHostName = host.data();
    parts.dwHostNameLength = static_cast<DWORD>(host.size());
    parts.dwUrlPathLength = 1;  // pointers into the URL
    parts.dwExtraInfoLength = 1;
    if (!::InternetCrackUrlA(bytes.c_str(), static_cast<DWORD>(bytes.size()), 0, &parts)) return false;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
        ::SetLastError(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
        return false;
    }
    std::string object(1, '/');
    if (parts.lpszUrlPath != nullptr && parts.dwUrlPathLength > 0) object.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo != nullptr) object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    connection_.reset(::InternetConnectA(session_.get(), host.data(), parts.nPort, nullptr, nullptr,
                                         INTERNET_SERVICE_HTTP, 0, 1));
    if (!connection_) return false;
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI;
    if (parts.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
    const char* accept[] = {"*/*", nullptr};
    request_.reset(::HttpOpenRequestA(connection_.get(), "GET", object.c_str(), nullptr, nullptr, accept, flags, 1));
    if (!request_) return false;
    SetRequestTimeouts(request_.get(), timeoutMs);
    return ::HttpSendRequestW(request_.get(), nullptr, 0, nullptr, 0) != FALSE;
}

DWORD HttpGet::Status() const {
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!request_ ||
        !::HttpQueryInfoW(request_.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) {
        return 0;
    }
    return status;
}

bool HttpGet::ContentLength(std::uint64_t& length) const {
    wchar_t text[32] = {};
    DWORD size = sizeof text;
    if (!request_ || !::HttpQueryInfoW(request_.get(), HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return false;
    std::uint64_t value = 0;
    bool digits = false;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        if (*c < L'0' || *c > L'9' || value > (UINT64_MAX - 9) / 10) return false;
        value = value * 10 + static_cast<std::uint64_t>(*c - L'0');
        digits = true;
    }
    if (!digits) return false;
    length = value;
    return true;
}

bool HttpGet::Read(void* buffer, DWORD size, DWORD& read) const {
    read = 0;
    DWORD available = 0;
    // Waits for the next bytes only: a read of a whole buffer would wait for all of them.
    if (!::InternetQueryDataAvailable(request_.get(), &available, 0, 0)) return false;
    if (available == 0) return true;
    return ::InternetReadFile(request_.get(), buffer, std::min(available, size), &read) != FALSE;
}

}  // namespace common

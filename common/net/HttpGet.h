#pragma once
// One GET over WinINet whose every wait is bounded: the connect, send and receive timeouts are
// set on the request itself, because Wine passes those of the session on to no request, and a
// service that accepts and never answers would otherwise hold the caller for good.

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <string>

#include "common/win32/UniqueHandle.h"

namespace common {

struct InternetHandleTraits {
    using Handle = HINTERNET;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::InternetCloseHandle(handle); }
};
using InternetHandle = UniqueHandle<InternetHandleTraits>;

// The connect, send, receive and data timeouts of `handle`, all `timeoutMs`.
void SetRequestTimeouts(HINTERNET handle, DWORD timeoutMs);

class HttpGet {
public:
    // Opens a session of its own (the system's proxy settings, agent `agent`) and sends the GET
    // for `url`, which travels as its UTF-8 bytes; the answer is never taken from the cache nor
    // written to it. True once the answer's head has arrived; otherwise the WinINet error is in
    // GetLastError().
    bool Send(const std::wstring& url, DWORD timeoutMs, const wchar_t* agent);

    // The answer's HTTP status (0 when unknown).
    DWORD Status() const;
    // The length the answer announces; false when it announces none.
    bool ContentLength(std::uint64_t& length) const;
    // The next bytes of the body, as soon as some have arrived; `read` is 0 at its end.
    bool Read(void* buffer, DWORD size, DWORD& read) const;

    HINTERNET Request() const noexcept { return request_.get(); }

private:
    InternetHandle session_;
    InternetHandle connection_;
    InternetHandle request_;
};

}  // namespace common

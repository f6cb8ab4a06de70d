#pragma once
// Text requests to the service over WinINet. Both forms append the body of the answer, decoded
// from UTF-8, to `response` and return true whenever the service answered, whatever the HTTP
// status (an error page is an answer; the caller's parsing decides). False, with the log line
// "[HttpRequest][ERROR] 서버 연결에 실패했습니다.", when the service cannot be reached.
// An answer larger than AnswerCap() is not read further: false, with a log line of its own. A
// service that does not answer within the timeout counts as unreachable.

#include <cstdint>
#include <string>

namespace glyphard::online {

// GET. The URL travels as its UTF-8 bytes.
bool HttpRequest(const std::wstring& url, std::wstring& response);
// POST of a form body ("key=value&..."), sent in code page 949, to the scheme, host and port of
// the URL (TLS for https).
bool HttpRequest(const std::wstring& url, const std::wstring& body, std::wstring& response);

// The largest answer read, and the largest catalogue downloaded: the "AnswerLimitMB" setting.
std::uint64_t AnswerCap();

// Milliseconds every timeout of a request is set to.
inline constexpr unsigned kGetTimeoutMs = 20000;
inline constexpr unsigned kPostTimeoutMs = 30000;

}  // namespace glyphard::online

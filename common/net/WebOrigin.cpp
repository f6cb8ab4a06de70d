#include "common/net/WebOrigin.h"

#include "common/net/WebAddress.h"
#include "common/text/IgnoreCase.h"

namespace common {

namespace {

wchar_t LowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

std::optional<unsigned> PortOf(std::wstring_view digits, unsigned fallback) {
    if (digits.empty()) return fallback;
    unsigned port = 0;
    for (wchar_t c : digits) {
        if (c < L'0' || c > L'9') return std::nullopt;
        port = port * 10 + static_cast<unsigned>(c - L'0');
        if (port > 65535) return std::nullopt;
    }
    if (port == 0) return std::nullopt;
    return port;
}

}  // namespace

std::optional<WebOrigin> OriginOf(std::wstring_view address) {
    if (!IsWebAddress(address)) return std::nullopt;
    WebOrigin origin;
    const bool secure = StartsWithIgnoreCase(address, L"https://");
    origin.scheme = secure ? L"https" : L"http";
    std::wstring_view rest = address.substr(secure ? 8 : 7);
    std::wstring_view authority = rest.substr(0, rest.find_first_of(L"/?#"));
    // A browser reads "\" as "/" and takes the host after an "@", and decodes a host's "%".
    if (authority.find_first_of(L"\\@%") != std::wstring_view::npos) return std::nullopt;

    std::wstring_view host = authority;
    std::wstring_view port;
    if (!authority.empty() && authority.front() == L'[') {
        const std::size_t close = authority.find(L']');
        if (close == std::wstring_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::wstring_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != L':') return std::nullopt;
        if (!after.empty()) port = after.substr(1);
    } else if (const std::size_t colon = authority.find(L':'); colon != std::wstring_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    const std::optional<unsigned> number = PortOf(port, secure ? 443u : 80u);
    if (!number) return std::nullopt;
    origin.port = *number;
    origin.host.reserve(host.size());
    for (wchar_t c : host) origin.host.push_back(LowerAscii(c));
    return origin;
}

bool SameWebOrigin(std::wstring_view address, std::wstring_view other) {
    const std::optional<WebOrigin> one = OriginOf(address);
    return one.has_value() && one == OriginOf(other);
}

}  // namespace common

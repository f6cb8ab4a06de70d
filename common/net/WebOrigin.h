#pragma once
// Where a web address leads: its scheme, host and port. Two addresses of the same origin reach
// the same server; anything that would make a browser read the host differently from a plain
// reading (user information before an "@", a backslash, percent-encoding in the host, a port
// that is not a number) gives no origin at all, so it never counts as the same.

#include <optional>
#include <string>
#include <string_view>

namespace common {

struct WebOrigin {
    std::wstring scheme;  // "http" or "https", lower case
    std::wstring host;    // ASCII letters in lower case, otherwise as written (a trailing dot kept)
    unsigned port = 0;    // the scheme's default when none is written

    bool operator==(const WebOrigin&) const = default;
};

// The origin of an http or https address (IsWebAddress), or none.
std::optional<WebOrigin> OriginOf(std::wstring_view address);

// Both addresses have an origin, and it is the same.
bool SameWebOrigin(std::wstring_view address, std::wstring_view other);

}  // namespace common

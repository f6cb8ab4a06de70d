#include "common/net/WebAddress.h"

#include "common/log/Log.h"
#include "common/text/IgnoreCase.h"

namespace common {

bool IsWebAddress(std::wstring_view address) {
    std::wstring_view rest;
    if (StartsWithIgnoreCase(address, L"http://")) {
        rest = address.substr(7);
    } else if (StartsWithIgnoreCase(address, L"https://")) {
        rest = address.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == L'/' || rest.front() == L'\\') return false;
    for (wchar_t c : address) {
        if (c <= L' ' || c == 0x7f) return false;
    }
    return true;
}

// The fallback is returned as given, without the same check.
std::wstring WebAddressOr(std::wstring_view value, std::wstring_view fallback, std::wstring_view setting) {
    if (IsWebAddress(value)) return std::wstring(value);
    const std::wstring name(setting);
    WriteLog(L"[Settings] %ls is not an http or https address; the default is used", name.c_str());
    return std::wstring(fallback);
}

}  // namespace common

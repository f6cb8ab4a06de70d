#include "WebAddress.h"

#include "log/Log.h"

namespace {

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::wstring_view address) {
    std::wstring_view rest;
    if (StartsWithIgnoringCase(address, L"http://")) {
        rest = address.substr(7);
    } else if (StartsWithIgnoringCase(address, L"https://")) {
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

std::wstring WebAddressOr(std::wstring_view value, std::wstring_view fallback, std::wstring_view setting) {
    if (IsWebAddress(value)) return std::wstring(value);
    const std::wstring name(setting);
    WriteLog(L"[Settings] %ls is not an http or https address; the default is used", name.c_str());
    return std::wstring(fallback);
}

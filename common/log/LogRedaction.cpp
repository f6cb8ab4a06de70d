#include "log/Log.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace {

constexpr std::wstring_view kMask = L"********";

// Names whose values are secrets, compared without regard to case.
constexpr std::array<std::wstring_view, 9> kSecretNames = {
    L"password", L"epassword", L"passwd", L"pwd", L"pass", L"sessionid", L"session_id", L"sid", L"pw",
};

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
    }
    return true;
}

bool IsSecretName(std::wstring_view name) {
    for (auto secret : kSecretNames) {
        if (EqualsIgnoreCase(name, secret)) return true;
    }
    return false;
}

bool IsNameChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

// "name=value" with value up to "&", white space, ";" or ",".
std::wstring RedactPairs(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t eq = text.find(L'=', i);
        if (eq == std::wstring_view::npos) {
            out.append(text.substr(i));
            break;
        }
        std::size_t nameStart = eq;
        while (nameStart > i && IsNameChar(text[nameStart - 1])) --nameStart;
        out.append(text.substr(i, eq + 1 - i));
        std::size_t valueEnd = eq + 1;
        while (valueEnd < text.size() && text[valueEnd] != L'&' && !std::iswspace(static_cast<wint_t>(text[valueEnd])) &&
               text[valueEnd] != L';' && text[valueEnd] != L',') {
            ++valueEnd;
        }
        if (IsSecretName(text.substr(nameStart, eq - nameStart)) && valueEnd > eq + 1) {
            out.append(kMask);
            i = valueEnd;
        } else {
            // The value of an ordinary pair may itself hold pairs ("body=pwd=...", a URL's query).
            i = eq + 1;
        }
    }
    return out;
}

// <Name>value</Name> for secret element names.
std::wstring RedactElements(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find(L'<', i);
        if (open == std::wstring_view::npos) {
            out.append(text.substr(i));
            break;
        }
        std::size_t close = text.find(L'>', open);
        if (close == std::wstring_view::npos) {
            out.append(text.substr(i));
            break;
        }
        std::wstring_view tag = text.substr(open + 1, close - open - 1);
        // The element's name ends at its first attribute; an empty element has no text to mask.
        std::wstring_view tagName = tag.substr(0, std::min(tag.size(), tag.find_first_of(L" \t\r\n/")));
        const bool emptyElement = !tag.empty() && tag.back() == L'/';
        out.append(text.substr(i, close + 1 - i));
        i = close + 1;
        if (!tagName.empty() && !emptyElement && IsSecretName(tagName)) {
            std::size_t end = text.find(L"</", i);
            if (end == std::wstring_view::npos) end = text.size();
            if (end > i) out.append(kMask);
            i = end;
        }
    }
    return out;
}

}  // namespace

std::wstring RedactSecrets(std::wstring_view text) { return RedactPairs(RedactElements(text)); }

std::wstring MaskSecret(std::wstring_view secret) { return secret.empty() ? std::wstring() : std::wstring(kMask); }

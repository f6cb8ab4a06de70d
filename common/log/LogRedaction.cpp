#include "common/log/Log.h"

#include <algorithm>
#include <array>
#include <cwctype>

#include "common/text/IgnoreCase.h"

namespace common {

namespace {

constexpr std::wstring_view kMask = L"********";

// Names whose values are secrets, compared without regard to case.
constexpr std::array<std::wstring_view, 9> kSecretNames = {
    L"password", L"epassword", L"passwd", L"pwd", L"pass", L"sessionid", L"session_id", L"sid", L"pw",
};

bool IsSecretName(std::wstring_view name) {
    for (auto secret : kSecretNames) {
        if (EqualsIgnoreCase(name, secret)) return true;
    }
    return false;
}

bool IsNameChar(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
}

bool IsQuote(wchar_t c) { return c == L'"' || c == L'\''; }

// Where an unquoted value ends: the delimiters of a query, a form body, a header list and JSON.
bool EndsUnquotedValue(wchar_t c) {
    return std::iswspace(static_cast<wint_t>(c)) || c == L'&' || c == L';' || c == L',' || c == L'}' ||
           c == L']' || c == L')' || c == L'<' || IsQuote(c);
}

std::size_t SkipBlanks(std::wstring_view text, std::size_t i) {
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    return i;
}

// The value that follows a secret name: [quote] blanks ("=" | ":") blanks value. Returns the
// value's extent (first, end), or nothing when the name is not followed by a separator.
bool FindSecretValue(std::wstring_view text, std::size_t nameEnd, wchar_t nameQuote, std::size_t& first,
                     std::size_t& end) {
    std::size_t i = nameEnd;
    if (nameQuote != 0) {
        if (i >= text.size() || text[i] != nameQuote) return false;
        ++i;
    }
    i = SkipBlanks(text, i);
    if (i >= text.size() || (text[i] != L'=' && text[i] != L':')) return false;
    i = SkipBlanks(text, i + 1);
    if (i < text.size() && IsQuote(text[i])) {
        const wchar_t quote = text[i];
        first = ++i;
        while (i < text.size() && text[i] != quote) i += text[i] == L'\\' ? 2 : 1;
        end = std::min(i, text.size());
        return true;
    }
    first = i;
    while (i < text.size() && !EndsUnquotedValue(text[i])) ++i;
    end = i;
    return true;
}

// "name=value", "name: value", "name = 'value'" and "\"name\":\"value\"" for every secret name. A
// name is a whole word, so "compass=north" keeps its value; the value of an ordinary pair is
// still searched, since it may hold pairs of its own ("body=pwd=...", a URL's query).
std::wstring RedactPairs(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsNameChar(text[i]) || (i > 0 && IsNameChar(text[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t nameEnd = i;
        while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
        const wchar_t nameQuote = i > 0 && IsQuote(text[i - 1]) ? text[i - 1] : 0;
        std::size_t first = 0;
        std::size_t end = 0;
        if (IsSecretName(text.substr(i, nameEnd - i)) &&
            (FindSecretValue(text, nameEnd, nameQuote, first, end) ||
             (nameQuote != 0 && FindSecretValue(text, nameEnd, 0, first, end))) &&
            end > first && end > copied) {
            // A value may hold the name of another pair whose value reaches past it
            // ("ePassword= pw='x'"): the scan goes on after the name, and a value already
            // masked in part is masked from where the mask ended.
            const std::size_t start = std::max(first, copied);
            out.append(text.substr(copied, start - copied));
            out.append(kMask);
            copied = end;
        }
        i = nameEnd;
    }
    out.append(text.substr(copied));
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
        std::size_t close = text.find_first_of(L"<>", open + 1);
        if (close == std::wstring_view::npos) {
            out.append(text.substr(i));
            break;
        }
        if (text[close] == L'<') {  // "<" that opens no tag: the tag may start at the next one
            out.append(text.substr(i, close - i));
            i = close;
            continue;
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

}  // namespace common

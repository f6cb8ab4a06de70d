#include "common/xml/XmlTextScan.h"

#include <cwchar>

namespace common {

namespace xml_scan {

bool IsWideSpace(wchar_t c) {
    const auto unit = static_cast<std::uint32_t>(c);
    return unit == 0x85 || unit == 0xA0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) ||
           unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

namespace {

wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

}  // namespace

bool StartsWithNoCase(const wchar_t* p, std::wstring_view literal) {
    for (wchar_t expected : literal) {
        // Testing for the NUL before stepping keeps p inside the text, even for a literal longer
        // than what is left.
        if (*p == 0 || LowerAscii(*p) != LowerAscii(expected)) return false;
        ++p;
    }
    return true;
}

const wchar_t* FindTerminator(const wchar_t* p, std::wstring_view terminator, wchar_t escape) {
    bool escaped = false;
    for (; *p != 0; ++p) {
        if (*p == escape && !escaped) {
            escaped = true;
            continue;
        }
        // The unit after an escape is still tested, so \]]> matches ]]> right behind the
        // backslash.
        escaped = false;
        if (StartsWithNoCase(p, terminator)) return p;
    }
    return nullptr;
}

void TrimSlice(const wchar_t*& begin, const wchar_t*& end) {
    while (begin < end && IsUnicodeSpace(*begin)) ++begin;
    while (end > begin && IsUnicodeSpace(end[-1])) --end;
}

std::size_t CopyUnescaped(const wchar_t* begin, const wchar_t* end, wchar_t* out, wchar_t escape) {
    const std::size_t length = static_cast<std::size_t>(end - begin);
    // With escape 0 the block copy takes the whole slice and the loop never runs.
    const wchar_t* firstEscape = escape == 0 ? end : std::wmemchr(begin, escape, length);
    if (firstEscape == nullptr) firstEscape = end;
    const std::size_t plain = static_cast<std::size_t>(firstEscape - begin);
    std::wmemcpy(out, begin, plain);
    std::size_t written = plain;
    bool previousWasEscape = false;
    for (const wchar_t* p = firstEscape; p < end; ++p) {
        if (*p == escape && !previousWasEscape) {
            previousWasEscape = true;
            continue;
        }
        previousWasEscape = false;
        out[written++] = *p;
    }
    return written;
}

wchar_t ToUpperUnit(wchar_t c) {
    const auto unit = static_cast<std::uint32_t>(c);
    if (unit >= 'a' && unit <= 'z') return static_cast<wchar_t>(unit - 32);
    // Latin-1 letters, so that names behave alike on every build whatever the C locale.
    if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) return static_cast<wchar_t>(unit - 32);
    // Subtracting 32 here would give U+00DF, a different letter; the capital lies outside Latin-1.
    if (unit == 0xFF) return static_cast<wchar_t>(0x178);
    return c;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
    // Case mapping is unit for unit, so different lengths can never match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && ToUpperUnit(a[i]) != ToUpperUnit(b[i])) return false;
    }
    return true;
}

}  // namespace xml_scan

}  // namespace common

#include "XmlTextScan.h"

namespace xml_scan {

bool IsUnicodeSpace(wchar_t c) {
    const auto unit = static_cast<std::uint32_t>(c);
    if (unit <= 0x20) return unit == 0x20 || (unit >= 0x09 && unit <= 0x0D);
    if (unit < 0x85) return false;
    return unit == 0x85 || unit == 0xA0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) ||
           unit == 0x2028 || unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

bool IsBlank(std::wstring_view text) {
    for (wchar_t c : text) {
        if (!IsUnicodeSpace(c)) return false;
    }
    return true;
}

namespace {

wchar_t LowerAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

}  // namespace

bool StartsWithNoCase(const wchar_t* p, std::wstring_view literal) {
    for (wchar_t expected : literal) {
        if (*p == 0 || LowerAscii(*p) != LowerAscii(expected)) return false;
        ++p;
    }
    return true;
}

const wchar_t* FindTerminator(const wchar_t* p, std::wstring_view terminator) {
    bool escaped = false;
    for (; *p != 0; ++p) {
        if (*p == kSearchEscape && !escaped) {
            escaped = true;
            continue;
        }
        escaped = false;
        if (StartsWithNoCase(p, terminator)) return p;
    }
    return nullptr;
}

void CopySlice(const wchar_t* begin, const wchar_t* end, std::wstring& target, bool trim, wchar_t escape) {
    if (trim) {
        while (begin < end && IsUnicodeSpace(*begin)) ++begin;
        while (end > begin && IsUnicodeSpace(end[-1])) --end;
    }
    if (end <= begin) return;
    const std::wstring_view slice(begin, static_cast<std::size_t>(end - begin));
    const std::size_t firstEscape = escape == 0 ? std::wstring_view::npos : slice.find(escape);
    if (firstEscape == std::wstring_view::npos) {
        target.assign(slice);
        return;
    }
    target.assign(slice.substr(0, firstEscape));
    bool previousWasEscape = false;
    for (std::size_t i = firstEscape; i < slice.size(); ++i) {
        const wchar_t c = slice[i];
        if (c == escape && !previousWasEscape) {
            previousWasEscape = true;
            continue;
        }
        previousWasEscape = false;
        target += c;
    }
}

wchar_t ToUpperUnit(wchar_t c) {
    const auto unit = static_cast<std::uint32_t>(c);
    if (unit >= 'a' && unit <= 'z') return static_cast<wchar_t>(unit - 32);
    // Latin-1 letters, so that names behave alike on every build whatever the C locale.
    if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) return static_cast<wchar_t>(unit - 32);
    if (unit == 0xFF) return static_cast<wchar_t>(0x178);
    return c;
}

bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && ToUpperUnit(a[i]) != ToUpperUnit(b[i])) return false;
    }
    return true;
}

}  // namespace xml_scan

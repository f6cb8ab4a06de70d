#pragma once
// Character classes, bounded searches and slice copies shared by the parser and the lookups.
// Every search stops at the NUL that ends the text and reports "not found" there as nullptr.

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

namespace xml_scan {

// The searches for the end of a text value or a quoted value skip the unit after a backslash,
// whatever escape character the options name for copying (unless the options turn the search
// escapes off, when they pass 0 here: no unit is skipped).
constexpr wchar_t kSearchEscape = L'\\';

// Only these six separate tokens; the wider Unicode set is for trimming and blank tests.
inline bool IsMarkupSpace(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

inline const wchar_t* SkipMarkupSpace(const wchar_t* p) {
    while (IsMarkupSpace(*p)) ++p;
    return p;
}

bool IsWideSpace(wchar_t c);

inline bool IsUnicodeSpace(wchar_t c) {
    const auto unit = static_cast<std::uint32_t>(c);
    if (unit <= 0x20) return unit == 0x20 || (unit >= 0x09 && unit <= 0x0D);
    return unit >= 0x85 && IsWideSpace(c);
}

inline bool IsBlank(std::wstring_view text) {
    for (wchar_t c : text) {
        if (!IsUnicodeSpace(c)) return false;
    }
    return true;
}

// A set of stop characters, all below U+0040, as a bit mask.
constexpr std::uint64_t StopSet(std::wstring_view characters) {
    std::uint64_t mask = 0;
    for (wchar_t c : characters) mask |= std::uint64_t{1} << static_cast<unsigned>(c);
    return mask;
}

inline bool InStopSet(wchar_t c, std::uint64_t set) {
    return static_cast<std::uint32_t>(c) < 64 && ((set >> static_cast<std::uint32_t>(c)) & 1u) != 0;
}

// First unit of `set`, or nullptr when the text ends first.
inline const wchar_t* FindFirstOf(const wchar_t* p, std::uint64_t set) {
    for (;; ++p) {
        const wchar_t c = *p;
        if (c == 0) return nullptr;
        if (InStopSet(c, set)) return p;
    }
}

// First `target` that is not preceded by a backslash, or nullptr. A backslash right before
// the NUL ends the search there.
// `sawBackslash` tells whether one was passed on the way.
inline const wchar_t* FindUnescaped(const wchar_t* p, wchar_t target, bool& sawBackslash,
                                    wchar_t escape = kSearchEscape) {
    for (;;) {
        const wchar_t c = *p;
        if (c == target) return p;
        if (c == 0) return nullptr;
        if (c == escape) {
            sawBackslash = true;
            if (p[1] == 0) return nullptr;
            p += 2;
        } else {
            ++p;
        }
    }
}

inline const wchar_t* FindUnescaped(const wchar_t* p, wchar_t target, wchar_t escape = kSearchEscape) {
    bool sawBackslash = false;
    return FindUnescaped(p, target, sawBackslash, escape);
}

inline const wchar_t* FindUnit(const wchar_t* p, wchar_t target) {
    for (;; ++p) {
        if (*p == target) return p;
        if (*p == 0) return nullptr;
    }
}

// True when the text at `p` starts with `literal`, ignoring ASCII letter case. Stops at the
// first difference, so it never looks beyond the end of the text.
bool StartsWithNoCase(const wchar_t* p, std::wstring_view literal);

// Start of the first occurrence of `terminator` at or after `p` (ignoring ASCII letter case),
// or nullptr. Positions that hold an unescaped backslash are not candidates.
const wchar_t* FindTerminator(const wchar_t* p, std::wstring_view terminator, wchar_t escape = kSearchEscape);

// Narrows [begin, end) to its text without white space at either end.
void TrimSlice(const wchar_t*& begin, const wchar_t*& end);

// Copies [begin, end) to `out` (room for end - begin units) with escapes resolved when `escape`
// is not 0: an escape character not itself escaped is dropped and the unit after it kept.
// Returns the number of units written.
std::size_t CopyUnescaped(const wchar_t* begin, const wchar_t* end, wchar_t* out, wchar_t escape);

wchar_t ToUpperUnit(wchar_t c);
bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b);

}  // namespace xml_scan

}  // namespace common

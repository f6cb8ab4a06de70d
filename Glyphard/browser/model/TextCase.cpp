#include "Glyphard/browser/model/TextCase.h"

wchar_t UpperCaseLetter(wchar_t letter) {
    const auto c = static_cast<unsigned>(letter);
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<wchar_t>(c - 0x20) : letter;
    // 0xF7 is the division sign, not a letter, and 0x3C2, the final sigma, has no capital 0x20
    // below it.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F)) {
        return static_cast<wchar_t>(c - 0x20);
    }
    if (c >= 0x450 && c <= 0x45F) return static_cast<wchar_t>(c - 0x50);
    // Latin Extended-A pairs each capital with the small letter that follows it.
    const bool smallOdd = (c >= 0x101 && c <= 0x137) || (c >= 0x14B && c <= 0x177);
    const bool smallEven = (c >= 0x13A && c <= 0x148) || (c >= 0x17A && c <= 0x17E);
    // 0x101 is odd and becomes 0x100; 0x13A is even and becomes 0x139.
    if ((smallOdd && (c & 1) != 0) || (smallEven && (c & 1) == 0)) return static_cast<wchar_t>(c - 1);
    return letter;
}

std::wstring UpperCaseText(std::wstring_view text) {
    std::wstring upper(text);
    for (wchar_t& letter : upper) letter = UpperCaseLetter(letter);
    return upper;
}

bool ContainsUpperCased(std::wstring_view text, std::wstring_view upperNeedle) {
    // Keeps the unsigned subtraction below from wrapping.
    if (upperNeedle.size() > text.size()) return false;
    const std::size_t last = text.size() - upperNeedle.size();
    for (std::size_t start = 0; start <= last; ++start) {
        std::size_t i = 0;
        while (i < upperNeedle.size() && UpperCaseLetter(text[start + i]) == upperNeedle[i]) ++i;
        if (i == upperNeedle.size()) return true;
    }
    return false;
}

bool EqualsUpperCased(std::wstring_view text, std::wstring_view upperOther) {
    // Equal lengths leave 0 as the one start to try.
    return text.size() == upperOther.size() && ContainsUpperCased(text, upperOther);
}

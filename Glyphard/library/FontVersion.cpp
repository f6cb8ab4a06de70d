#include "Glyphard/library/FontVersion.h"

#include <charconv>
#include <string>

namespace glyphard::library {

double ParseFontVersion(std::wstring_view text) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == L' ' || (text[start] >= L'\t' && text[start] <= L'\r'))) ++start;
    // from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
    if (start < text.size() && text[start] == L'+') ++start;
    // Only ASCII can be part of a number; the rest ends it.
    std::string ascii;
    for (std::size_t i = start; i < text.size() && text[i] > 0 && text[i] < 0x80; ++i) {
        ascii.push_back(static_cast<char>(text[i]));
    }
    double value = 0;
    auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
    // Also taken for a number out of double's range; trailing text is no error, so "2.5b" gives
    // 2.5.
    if (result.ec != std::errc()) return 0;
    return value;
}

bool IsNewerFontVersion(std::wstring_view candidate, std::wstring_view installed) {
    return ParseFontVersion(candidate) > ParseFontVersion(installed);
}

}  // namespace glyphard::library

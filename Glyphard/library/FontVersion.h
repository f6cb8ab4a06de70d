#pragma once
// VERSION texts compare as floating-point numbers: "1.10" is 1.1 and older than "1.9".

#include <string_view>

namespace glyphard::library {

// The leading decimal number of the text (after white space); 0 when it does not start with one.
double ParseFontVersion(std::wstring_view text);
bool IsNewerFontVersion(std::wstring_view candidate, std::wstring_view installed);

}  // namespace glyphard::library

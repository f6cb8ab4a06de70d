#pragma once
// The one comparison without regard to letter case for the program's own texts: element and
// attribute names, codes, settings, file extensions, address schemes. ASCII letters fold; every
// other code unit compares exactly, so the result is the same on every build and locale.
// (Paths compare as the file system does, and the browser folds font names for search with its
// own table: model/TextCase.h.)

#include <string_view>

namespace common {

bool EqualsIgnoreCase(std::wstring_view a, std::wstring_view b);
bool StartsWithIgnoreCase(std::wstring_view text, std::wstring_view prefix);
bool EndsWithIgnoreCase(std::wstring_view text, std::wstring_view suffix);

}  // namespace common

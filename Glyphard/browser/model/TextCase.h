#pragma once
// Letter case of font names and types as the browser compares them. Hangul has no case; Latin,
// Greek and Cyrillic letters fold to upper case one code unit at a time, so surrogate pairs
// pass through unchanged.

#include <string>
#include <string_view>

wchar_t UpperCaseLetter(wchar_t letter);
std::wstring UpperCaseText(std::wstring_view text);
// True when `text` contains `upperNeedle`, which the caller has already upper-cased with
// UpperCaseText (so a search folds its needle once), without regard to case; an empty needle is
// found in every text.
bool ContainsUpperCased(std::wstring_view text, std::wstring_view upperNeedle);
// The same for the whole text.
bool EqualsUpperCased(std::wstring_view text, std::wstring_view upperOther);

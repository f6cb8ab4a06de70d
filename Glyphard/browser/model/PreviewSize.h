#pragma once
// The preview's point size: typed sizes are held within 10..50; the buttons step by one.

#include <string_view>

inline constexpr int kInitialPreviewSize = 15;
inline constexpr int kSmallestTypedSize = 10;
inline constexpr int kLargestTypedSize = 50;
// Below one point a font height means something else (0: the default size, negative: a cell
// height), so the minus button stops here.
inline constexpr int kSmallestSteppedSize = 1;

// The typed text read as "%d" would read it, held within 10..50.
int TypedPreviewSize(std::wstring_view text);
int SteppedPreviewSize(int size, int step);
// The font height for `points` on a screen of `dotsPerInch` (negative: a character height).
int PreviewFontHeight(int points, int dotsPerInch);

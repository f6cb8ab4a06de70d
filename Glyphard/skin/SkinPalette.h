#pragma once
// The skin's colours for windows that draw text or shapes themselves; the pictures use the same
// palette (tools/art/palette.py).

#include <windows.h>

namespace glyphard::skin {

inline constexpr COLORREF kBackground = RGB(247, 247, 247);  // the main window's brush
inline constexpr COLORREF kSurface = RGB(255, 255, 255);
inline constexpr COLORREF kLine = RGB(224, 224, 224);
inline constexpr COLORREF kLineStrong = RGB(200, 200, 200);
inline constexpr COLORREF kText = RGB(38, 40, 44);
inline constexpr COLORREF kTextSecondary = RGB(105, 105, 105);
inline constexpr COLORREF kTextMuted = RGB(154, 157, 163);
inline constexpr COLORREF kAccent = RGB(63, 111, 224);
inline constexpr COLORREF kWarning = RGB(218, 67, 60);
inline constexpr COLORREF kInk = RGB(43, 47, 54);

// Text colours of the notice (dark surface): success and failure are the accent and the warning
// colour, lightened so they read on it.
inline constexpr COLORREF kNoticeText = RGB(255, 255, 255);
inline constexpr COLORREF kNoticeSuccess = RGB(143, 176, 255);
inline constexpr COLORREF kNoticeFailure = RGB(255, 143, 134);

}  // namespace glyphard::skin

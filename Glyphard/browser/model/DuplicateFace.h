#pragma once
// A face listed twice (typically a TrueType and an OpenType file of one face): which file the
// browser shows and registers. The ActiveType setting prefers TrueType, otherwise OpenType.

#include <string_view>

#include "Glyphard/library/FontInfo.h"

inline constexpr wchar_t kTrueTypeKind[] = L"TTF";
inline constexpr wchar_t kOpenTypeKind[] = L"OTF";

std::wstring_view PreferredKind(bool activeType);
// KIND in upper case equals `kind` ("TTF" or "OTF").
bool IsKind(const glyphard::library::_FontInfo& font, std::wstring_view kind);

// The font list: the first of listed and added that has the preferred kind. When neither has
// it, the active one of the two (the listed one first), so that the face stays switched on.
const glyphard::library::_FontInfo& ChooseFaceToRegister(const glyphard::library::_FontInfo& listed, bool listedActive, const glyphard::library::_FontInfo& added,
                                      bool activeType);
// The search: a matching face already listed shows the added record when that has the preferred
// kind, otherwise it keeps showing the listed one.
bool SearchShowsAdded(const glyphard::library::_FontInfo& added, bool activeType);

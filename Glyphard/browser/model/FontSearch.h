#pragma once
// The search over the whole library: the rows the font list shows for a search text.

#include <string_view>
#include <vector>

#include "Glyphard/library/FontInfo.h"

struct SearchRow {
    const glyphard::library::_FontInfo* shown;  // the record the row shows, in one of the maps searched
    bool checked = false;
};

// A record matches when its KIND equals the text or its FONTNAME contains it, without regard
// to letter case; the empty text matches every record. Each map gives one row per face, in
// the map's own order, the first matching record deciding the check box; a face found again
// only changes what its row shows (SearchShowsAdded). The catalogue's rows come first, then
// the package fonts' rows; a face in both maps has a row in each. The rows point into the maps,
// which must not change while they are used.
std::vector<SearchRow> SearchLibrary(const glyphard::library::FontMap& packageFonts, const glyphard::library::FontMap& catalogueFonts, std::wstring_view text,
                                     bool activeType);

#include "Glyphard/browser/model/FontSearch.h"

#include <string>
#include <unordered_map>

#include "Glyphard/browser/model/DuplicateFace.h"
#include "Glyphard/browser/model/TextCase.h"

using glyphard::library::FontMap;
using glyphard::library::IsActive;
using glyphard::library::_FontInfo;

namespace {

bool Matches(const _FontInfo& font, std::wstring_view upperText) {
    return EqualsUpperCased(font.KIND, upperText) || ContainsUpperCased(font.FONTNAME, upperText);
}

void SearchMap(const FontMap& map, std::wstring_view upperText, bool activeType, std::vector<SearchRow>& rows) {
    std::unordered_map<std::wstring_view, std::size_t> rowOfFace;
    for (const auto& [key, font] : map) {
        if (!Matches(font, upperText)) continue;
        // The map outlives the search, so its FONTNAME texts can key the face table.
        auto [face, added] = rowOfFace.try_emplace(font.FONTNAME, rows.size());
        if (added) {
            rows.push_back(SearchRow{&font, IsActive(font)});
        } else if (SearchShowsAdded(font, activeType)) {
            // The table holds indexes, not pointers, because push_back may move the rows.
            rows[face->second].shown = &font;
        }
    }
}

}  // namespace

std::vector<SearchRow> SearchLibrary(const FontMap& packageFonts, const FontMap& catalogueFonts, std::wstring_view text,
                                     bool activeType) {
    const std::wstring upperText = UpperCaseText(text);
    std::vector<SearchRow> rows;
    SearchMap(catalogueFonts, upperText, activeType, rows);
    SearchMap(packageFonts, upperText, activeType, rows);
    return rows;
}

#include "Glyphard/library/FontInfo.h"

#include <unordered_set>

#include "common/text/IgnoreCase.h"

using common::EqualsIgnoreCase;

namespace glyphard::library {

bool IsLocalPackageGroup(std::wstring_view groupName) { return EqualsIgnoreCase(groupName, kLocalPackageGroup); }

void MarkLocalPackage(_FontInfo& font) {
    font.IsLocalPackage = true;
    font.GroupName = kLocalPackageGroup;
}

std::wstring MakeFontKey(const _FontInfo& font) {
    std::wstring key;
    // The 2 is for the two dots: "G", "P" and "a.ttf" give "G.P.a.ttf".
    key.reserve(font.GroupName.size() + font.PACKAGENAME.size() + font.FILENAME.size() + 2);
    key.append(font.GroupName).append(1, L'.').append(font.PACKAGENAME).append(1, L'.').append(font.FILENAME);
    return key;
}

LoadedFontRow MakeLoadedFontRow(const _FontInfo& font) {
    return {font.GroupName, font.FILESIZE, font.ACTIVE,      font.FILENAME,    font.FONTNAME,
            font.VERSION,   font.FILEPATH, font.BUYDATE,     font.PACKAGENAME, font.KIND};
}

std::size_t CountDistinctFonts(const std::vector<_FontInfo>& fonts) {
    std::unordered_set<std::wstring> keys;
    for (const _FontInfo& font : fonts) keys.insert(MakeFontKey(font));
    return keys.size();
}

}  // namespace glyphard::library

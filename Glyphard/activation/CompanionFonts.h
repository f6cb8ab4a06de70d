#pragma once
// The fonts the companion lettering program names in its font list: moved into the catalogue
// base under a name of their own (CompanionCopyName), added to the system font table and the
// Fonts key, and listed process-wide so that the close sequence releases them.

#include <string>
#include <vector>

#include "Glyphard/activation/FontTable.h"

namespace glyphard::library {
struct LibraryFolders;
}

namespace glyphard::activation {

// Paths added for the companion program, one entry per add.
std::vector<std::wstring>& CompanionFontList();

// Returns false when the list document cannot be read or a package of it has no FONTLIST
// (processing stops there, without the broadcast).
bool RegisterCompanionFonts(const std::wstring& listPath, const std::wstring& companionFolder,
                            const library::LibraryFolders& folders, IFontTable& fontTable);

// At close: each listed path removed from the system font table once, and the list emptied.
void ReleaseCompanionFonts(IFontTable& fontTable);

}  // namespace glyphard::activation

#pragma once
// The folders of the library and the rule that finds a stored font file in them.

#include <string>
#include <string_view>

#include "Glyphard/library/FontInfo.h"

namespace glyphard::library {

struct LibraryFolders {
    std::wstring packageBase;           // registered copies of package fonts
    std::wstring packageStore;          // stored package font files
    std::wstring packageFallbackStore;  // searched for stored package font files, never made
    std::wstring catalogueBase;         // registered copies of catalogue fonts
    std::wstring catalogueStore;        // stored (downloaded) catalogue font files
    std::wstring oldCatalogueParent;    // "GH2", removed once its store has moved
    std::wstring oldCatalogueStore;     // where earlier versions kept the catalogue store
    std::wstring downloadFolder;        // downloads and unpacking, ends with a separator
};

// The layout below the all-users application-data folder. Downloads stay inside the protected
// library ("GH\download"): the temporary folder of an elevated program is its user's own.
LibraryFolders MakeLibraryFolders(std::wstring_view commonAppData);

// A folder the start refused and could not replace keeps its path behind this mark. No file
// service accepts such a path, so whatever would go through the folder fails where it happens,
// as in a missing folder, and the log still names the folder.
inline constexpr std::wstring_view kRefusedFolderMark = L"|refused|";
std::wstring RefusedFolderPath(std::wstring_view path);
bool IsRefusedFolderPath(std::wstring_view path);

// A TrueType file is stored with "tmp" in place of every lower-case "ttf"; others keep their name.
std::wstring StoredFileAlternativeName(std::wstring_view fileName);

// The first existing candidate of the store folders (the package store, then the fallback store,
// for package fonts; the catalogue store for catalogue fonts), the alternative name before
// FILENAME. When none exists: the last folder's candidate with the alternative name, where a
// caller can put the file. Empty text when FILENAME is not a bare file name.
std::wstring FindStoredFontFile(const LibraryFolders& folders, const _FontInfo& font);

}  // namespace glyphard::library

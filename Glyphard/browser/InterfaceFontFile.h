#pragma once
// The interface typeface "Glyphard" for the lists and the tree: private to the process, and a
// hidden file copy in the catalogue base that is added to the system font table for the run.

#include <windows.h>

#include <string>

#include "winkit/Gdi.h"

namespace glyphard::activation {
class IFontTable;
}
namespace glyphard::library {
struct LibraryFolders;
}

namespace glyphard {

// LoadInterfaceFont: the path of the file copy added to the font table, or empty text (no
// typeface resource, or the copy could not be written). The main window removes it at close.
std::wstring LoadInterfaceFont(const library::LibraryFolders& folders, activation::IFontTable& fontTable);

// SetListFont's font: 15 pixels, Hangul character set, ClearType, the given face (the interface
// face when empty).
winkit::FontHandle MakeListFont(const std::wstring& face = std::wstring());

}  // namespace glyphard

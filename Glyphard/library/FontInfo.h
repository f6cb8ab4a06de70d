#pragma once
// One font of the library with its group and its package. Every field is text except
// IsLocalPackage; numbers, dates and flags stay text and are interpreted where they are used.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace glyphard::library {

struct _GroupInfo {
    std::wstring GroupName;
    std::wstring GroupFile;
    bool IsLocalPackage = false;  // read from the package document (no GROUP above the package)
};

struct _PackageInfo {
    std::wstring PACKAGENAME;
    std::wstring PACKAGEFILE;
    std::wstring PACKAGECODE;
    std::wstring UserId;
    std::wstring COMPANY;
    std::wstring INSTALLDATE;
    std::wstring InstallURL;
    std::wstring UNINSTALLURL;
};

struct _FontFileInfo {
    std::wstring ACTIVE;  // only the exact text "1" means active
    std::wstring FILENAME;
    std::wstring FONTNAME;
    std::wstring VERSION;
    std::wstring FILESIZE;
    std::wstring BUYDATE;
    std::wstring KIND;
    std::wstring FILEPATH;
    std::wstring FAVORITE;
};

struct _FontInfo : _GroupInfo, _PackageInfo, _FontFileInfo {};

// GroupName of every font read from the package document.
inline constexpr wchar_t kLocalPackageGroup[] = L"LOCAL_PACKAGE";
// The one test for a font of the package document by its group's name (rows and lookups carry
// only the name), letter case aside.
bool IsLocalPackageGroup(std::wstring_view groupName);
// Marks `font` as one of the package document's: the flag and the group's name go together.
void MarkLocalPackage(_FontInfo& font);
inline constexpr wchar_t kActiveOn[] = L"1";
inline constexpr wchar_t kActiveOff[] = L"0";

inline bool IsActive(const _FontInfo& font) { return font.ACTIVE == kActiveOn; }

// GroupName.PACKAGENAME.FILENAME; compared exactly.
std::wstring MakeFontKey(const _FontInfo& font);

// FontKey -> record.
using FontMap = std::unordered_map<std::wstring, _FontInfo>;
// FILENAME -> full path of the registered copy.
using RegisteredFontMap = std::unordered_map<std::wstring, std::wstring>;

// GroupName, FILESIZE, ACTIVE, FILENAME, FONTNAME, VERSION, FILEPATH, BUYDATE, PACKAGENAME, KIND.
using LoadedFontRow = std::array<std::wstring, 10>;
LoadedFontRow MakeLoadedFontRow(const _FontInfo& font);

// The number of distinct FontKeys among the records.
std::size_t CountDistinctFonts(const std::vector<_FontInfo>& fonts);

}  // namespace glyphard::library

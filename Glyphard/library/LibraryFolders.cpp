#include "Glyphard/library/LibraryFolders.h"

#include <vector>

#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/io/SafeFileName.h"

using common::EncodeName;
using common::FileExists;
using common::IsBareFileName;
using common::JoinPath;

namespace glyphard::library {

LibraryFolders MakeLibraryFolders(std::wstring_view commonAppData) {
    LibraryFolders folders;
    folders.packageBase = JoinPath(commonAppData, L"GH");
    folders.packageStore = JoinPath(folders.packageBase, L"TTE");
    folders.packageFallbackStore = folders.packageBase + L"\\fonts";
    folders.catalogueBase = JoinPath(commonAppData, EncodeName(L"Hanvara Piece Font Folder"));
    folders.catalogueStore = JoinPath(folders.catalogueBase, EncodeName(L"Encoded Piece Font Folder"));
    folders.oldCatalogueParent = JoinPath(commonAppData, L"GH2");
    folders.oldCatalogueStore = JoinPath(folders.oldCatalogueParent, L"TTE");
    folders.downloadFolder = JoinPath(folders.packageBase, L"download") + L"\\";
    return folders;
}

std::wstring RefusedFolderPath(std::wstring_view path) {
    if (IsRefusedFolderPath(path)) return std::wstring(path);
    return std::wstring(kRefusedFolderMark) + std::wstring(path);
}

bool IsRefusedFolderPath(std::wstring_view path) { return path.substr(0, kRefusedFolderMark.size()) == kRefusedFolderMark; }

namespace {

bool HasTrueTypeExtension(std::wstring_view fileName) {
    // Only the text after the last dot counts: "a.TtF" passes, "a.ttf.bak" does not.
    std::size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring_view::npos) return false;
    std::wstring_view extension = fileName.substr(dot + 1);
    if (extension.size() != 3) return false;
    auto upper = [](wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c; };
    return upper(extension[0]) == L'T' && upper(extension[1]) == L'T' && upper(extension[2]) == L'F';
}

}  // namespace

std::wstring StoredFileAlternativeName(std::wstring_view fileName) {
    std::wstring name(fileName);
    if (!HasTrueTypeExtension(fileName)) return name;
    // Replaces each lower-case "ttf", not just the extension: "ttf1.ttf" becomes "tmp1.tmp".
    // "A.TTF" passes the test above but stays unchanged, as the search is case-sensitive.
    for (std::size_t at = name.find(L"ttf"); at != std::wstring::npos; at = name.find(L"ttf", at + 3)) {
        name.replace(at, 3, L"tmp");
    }
    return name;
}

std::wstring FindStoredFontFile(const LibraryFolders& folders, const _FontInfo& font) {
    // A name that is not a bare file name gives an empty path and is not joined to a store.
    if (!IsBareFileName(font.FILENAME)) return {};
    std::vector<const std::wstring*> stores;
    if (font.IsLocalPackage) {
        stores = {&folders.packageStore, &folders.packageFallbackStore};
    } else {
        stores = {&folders.catalogueStore};
    }
    const std::wstring alternative = StoredFileAlternativeName(font.FILENAME);
    std::wstring fallback;
    for (const std::wstring* store : stores) {
        fallback = JoinPath(*store, alternative);
        if (FileExists(fallback)) return fallback;
        std::wstring original = JoinPath(*store, font.FILENAME);
        if (FileExists(original)) return original;
    }
    // Nothing was found: the result is the alternative name in the last store tried, so a
    // non-empty path does not prove that the file exists.
    return fallback;
}

}  // namespace glyphard::library

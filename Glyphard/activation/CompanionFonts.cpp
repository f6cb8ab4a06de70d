/*
 * Walks a list document from groups through packages to font files, and for each usable entry
 * moves the file into the catalogue base, adds it to the font table and writes its registry
 * values. The resulting paths collect in one process-wide list, which the release function later
 * walks to take them out of the table. The list has no lock, so registering and releasing must not
 * overlap.
 */
#include "CompanionFonts.h"

#include <windows.h>

#include "FontRegistry.h"
#include "codec/StoredDocument.h"
#include "io/FileSystem.h"
#include "io/SafeFileName.h"
#include "xml/ElementName.h"
#include "library/FontRecordReader.h"
#include "library/LibraryFolders.h"
#include "log/Log.h"
#include "xml/XmlNode.h"

using glyphard::library::LibraryFolders;
using glyphard::library::ReadFontInfo;
using glyphard::library::_FontInfo;

using common::EncodeName;
using common::EqualsIgnoreCase;
using common::FileExists;
using common::IsBareFileName;
using common::JoinPath;
using common::WriteLog;
using common::XML_Load_Plain;
using common::XmlFindChild;
using common::XmlNode;

namespace glyphard::activation {

namespace {

// Moves the companion's copy into the catalogue base and adds it; the path to list.
std::wstring MoveIntoCatalogueBase(const std::wstring& source, const std::wstring& fileName,
                                   const LibraryFolders& folders, IFontTable& fontTable) {
    const std::wstring target = JoinPath(folders.catalogueBase, EncodeName(fileName));
    // An earlier start moved it already: the copy in the catalogue base is the font.
    if (!FileExists(source)) return FileExists(target) && fontTable.Add(target) != 0 ? target : source;
    // Without this exit, the replacement step below would delete the very file that is to be
    // registered.
    if (source == target) return source;
    if (FileExists(target)) {
        // Removed from the table first, since a font file still loaded can refuse deletion. If the
        // delete succeeds, the move below fills the gap; if it fails, the target still exists and
        // the move is skipped.
        fontTable.Remove(target);
        // An old copy in use stays; the companion's own copy is then the one given up.
        if (!DeleteFileW(target.c_str())) DeleteFileW(source.c_str());
    }
    if (!FileExists(target)) MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED);
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN);
    // After a failed move nothing is at the target and Add gives 0, so the source path goes back
    // and the caller's own Add tries the font where it lies.
    return fontTable.Add(target) != 0 ? target : source;
}

}  // namespace

std::vector<std::wstring>& CompanionFontList() {
    static std::vector<std::wstring> list;
    return list;
}

bool RegisterCompanionFonts(const std::wstring& listPath, const std::wstring& companionFolder,
                            const LibraryFolders& folders, IFontTable& fontTable) {
    XmlNode root;
    if (!XML_Load_Plain(listPath, root)) return false;
    const XmlNode* groupList = XmlFindChild(&root, L"GROUPLIST");
    if (groupList == nullptr) return false;
    for (const auto& group : groupList->children) {
        if (!EqualsIgnoreCase(group->name, L"GROUP")) continue;
        for (const auto& package : group->children) {
            if (!EqualsIgnoreCase(package->name, L"PACKAGE")) continue;
            const XmlNode* fontList = XmlFindChild(package.get(), L"FONTLIST");
            // Fonts of earlier packages stay added and listed, so the release still covers them.
            if (fontList == nullptr) return false;
            for (const auto& fontFile : fontList->children) {
                _FontInfo font;
                if (!ReadFontInfo(fontFile.get(), font)) continue;
                // The list comes with the companion's download; its names must stay in the folder.
                if (!IsBareFileName(font.FILENAME)) {
                    WriteLog(L"[RegisterCompanionFonts] Invalid FILENAME skipped : %ls", font.FILENAME.c_str());
                    continue;
                }
                const std::wstring source = JoinPath(companionFolder, font.FILENAME);
                const std::wstring path = MoveIntoCatalogueBase(source, font.FILENAME, folders, fontTable);
                // Listed whatever Add returns. A file name met twice finds its source gone the
                // second time, yields the same target and is listed twice.
                CompanionFontList().push_back(path);
                fontTable.Add(path);
                WriteFontRegistry(font.FONTNAME, font.FILENAME, path);
            }
        }
    }
    // Sent once after the loops, not per font.
    fontTable.BroadcastChange();
    return true;
}

void ReleaseCompanionFonts(IFontTable& fontTable) {
    for (const std::wstring& path : CompanionFontList()) fontTable.Remove(path);
}

}  // namespace glyphard::activation

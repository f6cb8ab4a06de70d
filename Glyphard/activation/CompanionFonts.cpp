#include "Glyphard/activation/CompanionFonts.h"

#include <windows.h>

#include <algorithm>

#include "Glyphard/activation/FontRegistry.h"
#include "Glyphard/activation/RegisteredCopyNames.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/io/SafeFileName.h"
#include "common/xml/ElementName.h"
#include "Glyphard/library/FontRecordReader.h"
#include "Glyphard/library/LibraryFolders.h"
#include "common/log/Log.h"
#include "common/text/TextConversion.h"
#include "common/xml/XmlNode.h"

using glyphard::library::LibraryFolders;
using glyphard::library::ReadFontInfo;
using glyphard::library::_FontInfo;

using common::AnsiToWide;
using common::EncodeName;
using common::EqualsIgnoreCase;
using common::FileExists;
using common::IsBareFileName;
using common::JoinPath;
using common::WideToAnsi;
using common::WriteLog;
using common::XML_Load_Plain;
using common::XmlFindChild;
using common::XmlNode;

namespace glyphard::activation {

std::vector<std::wstring>& CompanionFontList() {
    static std::vector<std::wstring> list;
    return list;
}

namespace {

// One entry of the list for an add that has been undone.
void ForgetOneAdd(const std::wstring& path) {
    std::vector<std::wstring>& list = CompanionFontList();
    const auto found = std::find(list.begin(), list.end(), path);
    if (found != list.end()) list.erase(found);
}

// Earlier versions moved the companion's fonts to EncodeName of FILENAME in the ANSI code page,
// the name the catalogue's clean-up of its own earlier copies looks at. Such a copy is taken over
// only when no other FILENAME gives that name.
std::wstring EarlierCopyOf(const std::wstring& fileName, const LibraryFolders& folders) {
    if (AnsiToWide(WideToAnsi(fileName)) != fileName) return {};
    const std::wstring earlier = JoinPath(folders.catalogueBase, EncodeName(fileName));
    return FileExists(earlier) ? earlier : std::wstring();
}

// Moves the companion's copy into the catalogue base; the path to add: the copy there, or the
// companion's own file when it could not be moved.
std::wstring MoveIntoCatalogueBase(const std::wstring& source, const std::wstring& fileName,
                                   const LibraryFolders& folders, IFontTable& fontTable) {
    const std::wstring name = CompanionCopyName(fileName);
    if (name.empty()) return source;
    const std::wstring target = JoinPath(folders.catalogueBase, name);
    if (!FileExists(source)) {
        // An earlier start moved it already.
        if (FileExists(target)) return target;
        const std::wstring earlier = EarlierCopyOf(fileName, folders);
        if (earlier.empty()) return source;
        if (!MoveFileExW(earlier.c_str(), target.c_str(), 0)) return earlier;
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN);
        return target;
    }
    if (FileExists(target)) {
        // Added at an earlier start of the companion in this run: that add is undone here.
        ForgetOneAdd(target);
        fontTable.Remove(target);
        // An old copy in use stays; the companion's own copy is then the one given up.
        if (!DeleteFileW(target.c_str())) DeleteFileW(source.c_str());
    }
    if (!FileExists(target)) MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED);
    if (!FileExists(target)) return source;
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return target;
}

}  // namespace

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
                // One add per start, each listed once: the close removes exactly what was added.
                if (fontTable.Add(path) == 0) {
                    WriteLog(L"[RegisterCompanionFonts] %ls : not added (%ls)", font.FILENAME.c_str(), path.c_str());
                    continue;
                }
                CompanionFontList().push_back(path);
                WriteFontRegistry(font.FONTNAME, font.FILENAME, path);
            }
        }
    }
    fontTable.BroadcastChange();
    return true;
}

void ReleaseCompanionFonts(IFontTable& fontTable) {
    for (const std::wstring& path : CompanionFontList()) fontTable.Remove(path);
    // Released once: a second release removes nothing another program may have added.
    CompanionFontList().clear();
}

}  // namespace glyphard::activation

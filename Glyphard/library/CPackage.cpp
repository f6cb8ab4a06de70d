#include "Glyphard/library/CPackage.h"

#include <utility>

#include "Glyphard/library/DocumentActiveValues.h"
#include "common/xml/ElementName.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/log/Log.h"

using common::ElementNameIs;
using common::FileExists;
using common::JoinPath;
using common::WriteLog;
using common::XML_Load;
using common::XML_Save;
using common::XmlFindChild;
using common::XmlNode;

namespace glyphard::library {

// m_piece keeps a pointer to m_folders, so folders assigned later by InitFolders reach it without
// another call. Deleting the copy operations keeps that pointer from ending up in another object.
CPackage::CPackage() { m_piece.SetFolders(&m_folders); }

void CPackage::SetMessagePump(MessagePump pump) { m_piece.SetMessagePump(std::move(pump)); }

// ---------------------------------------------------------------- the model

// Lookups route by GroupName; storing routes by the IsLocalPackage flag (PutFont).
const FontMap& CPackage::MapFor(const _FontInfo& font) const {
    return IsLocalPackageGroup(font.GroupName) ? m_mPackageFont : m_piece.m_mPieceFontActive;
}

FontMap& CPackage::MapFor(const _FontInfo& font) {
    return const_cast<FontMap&>(std::as_const(*this).MapFor(font));
}

void CPackage::PutFont(const _FontInfo& font) {
    FontMap& map = font.IsLocalPackage ? m_mPackageFont : m_piece.m_mPieceFontActive;
    map.insert_or_assign(MakeFontKey(font), font);
}

bool CPackage::FindFont(const _FontInfo& font, _FontInfo& found) const {
    const FontMap& map = MapFor(font);
    auto it = map.find(MakeFontKey(font));
    if (it == map.end()) return false;
    found = it->second;
    return true;
}

void CPackage::SetActive(const _FontInfo& font, const std::wstring& active) {
    MapFor(font)[MakeFontKey(font)].ACTIVE = active;
}

std::wstring CPackage::GetActive(const _FontInfo& font) const {
    const FontMap& map = MapFor(font);
    auto it = map.find(MakeFontKey(font));
    return it == map.end() ? std::wstring() : it->second.ACTIVE;
}

void CPackage::PropagateActive(const _FontInfo& font, bool on) {
    const wchar_t* active = on ? kActiveOn : kActiveOff;
    for (auto& [key, stored] : m_mPackageFont) {
        // Say A.ttf in package P is switched: A.ttf in package Q follows by file name, while
        // inside P only records with the same FONTNAME follow, even if another one shares the
        // file. Catalogue fonts are not visited.
        bool samePackage = stored.PACKAGENAME == font.PACKAGENAME;
        if ((!samePackage && stored.FILENAME == font.FILENAME) || (samePackage && stored.FONTNAME == font.FONTNAME)) {
            stored.ACTIVE = active;
        }
    }
}

void CPackage::AppendLoadedFont(const _FontInfo& font) { LoadedFontTable.push_back(MakeLoadedFontRow(font)); }

// ---------------------------------------------------------------- the store

void CPackage::InitFolders(ILibraryFolderSystem& system) {
    PreparedFolders prepared = library::InitFolders(system);
    m_folders = std::move(prepared.folders);
    m_refusedFolders = std::move(prepared.refused);
}

std::wstring CPackage::FindStoredFontFile(const _FontInfo& font) const { return library::FindStoredFontFile(m_folders, font); }

void CPackage::SetPackageFile(std::wstring_view programFolder) {
    std::wstring path = JoinPath(programFolder, L"Package.dat");
    if (!FileExists(path)) {
        WriteLog(L"[CPackage::SetPackageFile] Package Not Installed\n");
        // The empty path makes later loads and saves of the package document stop early.
        m_packagePath.clear();
        return;
    }
    m_packagePath = std::move(path);
}

bool CPackage::LoadPackageFile() {
    if (m_packagePath.empty()) {
        WriteLog(L"[CPackage::LoadPackageFile] Package.dat Not Found\n");
        return false;
    }
    // The root is reused between loads, so its children, name and value are emptied first to keep
    // nothing of the previous document.
    m_packageRoot.Close();
    m_packageRoot.name.clear();
    m_packageRoot.value.clear();
    return XML_Load(m_packagePath, m_packageRoot) && HasPackages(m_packageRoot);
}

bool CPackage::InitPackage() {
    // The result is kept because SavePackageDocument tests it: after a failed load, an empty or
    // partial tree must not overwrite the file.
    m_packagePresent = LoadPackageFile();
    return m_packagePresent;
}

void CPackage::AdoptPackageDocument(XmlNode& read, bool present) {
    // Swapping hands over the whole tree without copying its nodes; pointers into the old tree now
    // belong to `read` and last only as long as it does.
    m_packageRoot.SwapRoot(read);
    m_packagePresent = present;
}

bool HasPackages(const XmlNode& packageRoot) {
    const XmlNode* packageList = XmlFindChild(&packageRoot, L"PackageList");
    if (packageList == nullptr) return false;
    for (const auto& child : packageList->children) {
        if (ElementNameIs(child.get(), L"Package")) return true;
    }
    return false;
}

SaveOutcome CPackage::SavePackageDocument() {
    if (!m_packagePresent || m_packagePath.empty()) return SaveOutcome::kNothingToSave;
    WritePackageDocumentActive(m_packageRoot, m_mPackageFont);
    return XML_Save(m_packagePath, m_packageRoot) ? SaveOutcome::kSaved : SaveOutcome::kFailed;
}

LibrarySaveResult CPackage::SaveLibrary() {
    LibrarySaveResult result;
    if (SavePackageDocument() == SaveOutcome::kFailed) result.failedDocuments.push_back(m_packagePath);
    // The catalogue is saved even when the package document failed, and kNothingToSave does not
    // count as a failure.
    if (m_piece.IsCatalogueLoaded() && m_piece.SaveXML() == SaveOutcome::kFailed) {
        result.failedDocuments.push_back(m_piece.m_cataloguePath);
    }
    return result;
}

}  // namespace glyphard::library

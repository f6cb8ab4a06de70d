#include "CPiece.h"

#include "DocumentActiveValues.h"
#include "codec/StoredDocument.h"
#include "io/FileSystem.h"
#include "log/Log.h"

std::wstring CPiece::CataloguePath(std::wstring_view programFolder, std::wstring_view userId) {
    return JoinPath(programFolder, std::wstring(userId) + L".info");
}

void CPiece::SetCataloguePath(std::wstring_view programFolder, std::wstring_view userId) {
    m_cataloguePath = CataloguePath(programFolder, userId);
}

bool CPiece::IsCatalogueLoaded() const {
    return !m_cataloguePath.empty() && XmlFindChild(&m_catalogueRoot, L"GROUPLIST") != nullptr;
}

bool CPiece::FillFontMap() {
    m_mPieceFontActive.clear();
    return SaveFontInfo(m_catalogueRoot, m_mPieceFontActive, m_pump);
}

void CPiece::ClearCatalogue() {
    m_catalogueRoot.Close();
    m_catalogueRoot.name.clear();
    m_catalogueRoot.value.clear();
}

bool CPiece::LoadCatalogueOffline() {
    ClearCatalogue();
    m_mPieceFontActive.clear();
    if (m_cataloguePath.empty() || !XML_Load(m_cataloguePath, m_catalogueRoot)) {
        ClearCatalogue();  // a partial tree of a damaged document is not a catalogue
        return false;
    }
    return FillFontMap();
}

void CPiece::RefreshFrom(const XmlNode& oldRoot) {
    CatalogueRefreshHooks hooks;
    hooks.folders = m_folders;
    hooks.retirer = m_retirer;
    hooks.pump = m_pump;
    RefreshCatalogue(oldRoot, m_catalogueRoot, hooks);
}

bool CPiece::SaveXML() {
    if (m_mPieceFontActive.empty()) {
        WriteLog(L"[ERROR][CPiece::SaveXML] m_mPieceFontActive is Empty\n");
        return false;
    }
    if (m_cataloguePath.empty()) return false;
    WriteCatalogueActive(m_catalogueRoot, m_mPieceFontActive);
    return XML_Save(m_cataloguePath, m_catalogueRoot);
}

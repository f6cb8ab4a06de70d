#include "Glyphard/library/CPiece.h"

#include "Glyphard/library/DocumentActiveValues.h"
#include "Glyphard/library/SessionElements.h"
#include "Glyphard/library/SessionSecrets.h"
#include "common/codec/StoredDocument.h"
#include "common/io/FileSystem.h"
#include "common/io/SafeFileName.h"
#include "common/log/Log.h"

using common::DeleteFileAt;
using common::FileExists;
using common::IsBareFileName;
using common::JoinPath;
using common::WriteLog;
using common::XML_Load;
using common::XML_Load_Plain;
using common::XML_Save;
using common::XmlFindChild;
using common::XmlGetChildValue;
using common::XmlNode;

namespace glyphard::library {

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
    // Later saves write this root back: plain secrets of an older document must not go with it.
    // The file itself changes only with such a save.
    if (m_protector != nullptr) ProtectPlainSessionElements(m_catalogueRoot, *m_protector);
    return FillFontMap();
}

bool CPiece::LoadUserInfo(LoginInfo& info) {
    // The ID names the document: one that is not a bare name would reach outside the folder.
    if (m_userId.empty() || !IsBareFileName(m_userId)) return false;
    const std::wstring path = CataloguePath(m_programFolder, m_userId);
    if (!FileExists(path)) return false;
    XmlNode root;
    if (!XML_Load(path, root)) return false;

    // Plain values of an older document are protected by the save after the next online sign-in.
    bool plainPassword = false;
    bool plainSession = false;
    info = LoginInfo{};
    info.UserId = m_userId;
    if (m_protector != nullptr) {
        info.Password = RevealStoredSecret(*m_protector, XmlGetChildValue(&root, L"Password"), plainPassword);
        info.SessionId = RevealStoredSecret(*m_protector, XmlGetChildValue(&root, L"SESSIONID"), plainSession);
    }
    info.MemberIndex = XmlGetChildValue(&root, L"INDEX");
    info.LocalYN = XmlGetChildValue(&root, L"LocalYN");
    info.MType = XmlGetChildValue(&root, L"MType");
    info.PopupYN = XmlGetChildValue(&root, L"PopupYN");
    info.FontsfolderYN = XmlGetChildValue(&root, L"FontsfolderYN");
    return true;
}

bool CPiece::LoadPiece(const std::wstring& url, const std::wstring& downloadFile, const CatalogueDownload& download) {
    if (m_loginInfo.SessionId.empty()) WriteLog(L"[Error][CPiece::LoadPiece] 세션 정보 없음!");
    if (!download || !download(url, downloadFile)) {
        LoadCatalogueOffline();
        return false;
    }
    ClearCatalogue();
    const bool parsed = XML_Load_Plain(downloadFile, m_catalogueRoot);
    if (FileExists(downloadFile)) DeleteFileAt(downloadFile);
    // A page that is not a catalogue (an intercepting proxy's, say) must not replace the saved
    // catalogue and the user's choices in it.
    if (!parsed || XmlFindChild(&m_catalogueRoot, L"GROUPLIST") == nullptr) {
        WriteLog(L"[CPiece::LoadPiece] 받은 폰트 리스트에 GROUPLIST가 없어 저장된 리스트를 사용합니다.");
        LoadCatalogueOffline();
        return false;
    }

    SetCataloguePath(m_programFolder, m_loginInfo.UserId);
    if (FileExists(m_cataloguePath)) {
        XmlNode previous;
        if (!XML_Load(m_cataloguePath, previous)) {
            WriteLog(L"[CPiece::LoadPiece] %ls Load Fail\n", m_cataloguePath.c_str());
            return false;
        }
        RefreshFrom(previous);
    } else {
        WriteLog(L"LoadPiece()-ID.info 파일 새로 생성");
    }

    AppendSessionElements(m_catalogueRoot, StoredSessionValues(m_loginInfo, m_protector));
    XML_Save(m_cataloguePath, m_catalogueRoot);
    FillFontMap();
    return true;
}

void CPiece::UnloadCatalogue() {
    ClearCatalogue();
    m_mPieceFontActive.clear();
    m_cataloguePath.clear();
}

void CPiece::RefreshFrom(const XmlNode& oldRoot) {
    CatalogueRefreshHooks hooks;
    hooks.folders = m_folders;
    hooks.retirer = m_retirer;
    hooks.pump = m_pump;
    RefreshCatalogue(oldRoot, m_catalogueRoot, hooks);
}

SaveOutcome CPiece::SaveXML() {
    if (m_mPieceFontActive.empty()) {
        WriteLog(L"[ERROR][CPiece::SaveXML] m_mPieceFontActive is Empty\n");
        return SaveOutcome::kNothingToSave;
    }
    if (m_cataloguePath.empty()) return SaveOutcome::kNothingToSave;
    WriteCatalogueActive(m_catalogueRoot, m_mPieceFontActive);
    return XML_Save(m_cataloguePath, m_catalogueRoot) ? SaveOutcome::kSaved : SaveOutcome::kFailed;
}

}  // namespace glyphard::library

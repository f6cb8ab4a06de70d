#pragma once
// The account's catalogue: its document, its root and the catalogue font map.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "Glyphard/library/CatalogueRefresh.h"
#include "Glyphard/library/FontInfo.h"
#include "Glyphard/library/LibraryFolders.h"
#include "Glyphard/library/LoginInfo.h"
#include "Glyphard/library/PumpHook.h"
#include "Glyphard/library/SaveOutcome.h"
#include "common/xml/XmlNode.h"

namespace glyphard::library {

class ISecretProtector;

// Downloads `url` into the file at `path`; true when the file is complete.
using CatalogueDownload = std::function<bool(const std::wstring& url, const std::wstring& path)>;

class CPiece {
public:
    FontMap m_mPieceFontActive;
    common::XmlNode m_catalogueRoot;
    std::wstring m_cataloguePath;

    // "%ls\%ls.info" of the program folder and the user id.
    static std::wstring CataloguePath(std::wstring_view programFolder, std::wstring_view userId);
    void SetCataloguePath(std::wstring_view programFolder, std::wstring_view userId);

    // True when a catalogue with GROUPLIST is in the root and it has a document to go to.
    bool IsCatalogueLoaded() const;
    // Empties the map and fills it from the catalogue root.
    bool FillFontMap();
    // Reads the catalogue document into the root and fills the map; a document that does not
    // load leaves both empty.
    bool LoadCatalogueOffline();
    // Forgets the catalogue (root, map and document path) after a sign-out; the document stays.
    void UnloadCatalogue();
    // Takes the user's values of `oldRoot` into the catalogue root (see RefreshCatalogue).
    void RefreshFrom(const common::XmlNode& oldRoot);
    // Writes the map's ACTIVE values into the catalogue root and saves it to its document. An
    // empty map (a catalogue without fonts) has nothing to save.
    SaveOutcome SaveXML();

    // --- the session ---
    LoginInfo m_loginInfo;  // the signed-in user's record
    bool m_signedIn = false;
    std::wstring m_userId;  // whose info document LoadUserInfo reads (the saved ID until a sign-in)

    // Fills `info` from the info document of m_userId (secrets revealed; an older document's
    // plain values are written back protected). False without a usable user ID or document.
    bool LoadUserInfo(LoginInfo& info);
    // Downloads the catalogue from `url` into `downloadFile` (deleted after it is read), carries
    // the user's ACTIVE and FAVORITE values over from the catalogue document, appends the
    // session elements of m_loginInfo, saves it and fills the map. A download that fails or is
    // not a catalogue falls back to the saved document. True when a fresh catalogue was loaded.
    bool LoadPiece(const std::wstring& url, const std::wstring& downloadFile, const CatalogueDownload& download);

    void SetProgramFolder(std::wstring_view folder) { m_programFolder = folder; }
    const std::wstring& ProgramFolder() const { return m_programFolder; }
    // The protection of the secrets in the catalogue document; without one nothing is read or
    // written of them.
    void SetSecretProtector(ISecretProtector* protector) { m_protector = protector; }

    void SetMessagePump(MessagePump pump) { m_pump = std::move(pump); }
    void SetFolders(const LibraryFolders* folders) { m_folders = folders; }
    void SetFontRetirer(IFontRetirer* retirer) { m_retirer = retirer; }

private:
    void ClearCatalogue();

    std::wstring m_programFolder;
    ISecretProtector* m_protector = nullptr;
    MessagePump m_pump;
    const LibraryFolders* m_folders = nullptr;
    IFontRetirer* m_retirer = nullptr;
};

}  // namespace glyphard::library

#pragma once
// The account's catalogue: its document, its root and the catalogue font map.

#include <string>
#include <string_view>
#include <utility>

#include "CatalogueRefresh.h"
#include "FontInfo.h"
#include "LibraryFolders.h"
#include "MessagePump.h"
#include "xml/XmlNode.h"

class CPiece {
public:
    FontMap m_mPieceFontActive;
    XmlNode m_catalogueRoot;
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
    // Takes the user's values of `oldRoot` into the catalogue root (see RefreshCatalogue).
    void RefreshFrom(const XmlNode& oldRoot);
    // Writes the map's ACTIVE values into the catalogue root and saves it to its document.
    bool SaveXML();

    void SetMessagePump(MessagePump pump) { m_pump = std::move(pump); }
    void SetFolders(const LibraryFolders* folders) { m_folders = folders; }
    void SetFontRetirer(IFontRetirer* retirer) { m_retirer = retirer; }

private:
    void ClearCatalogue();

    MessagePump m_pump;
    const LibraryFolders* m_folders = nullptr;
    IFontRetirer* m_retirer = nullptr;
};

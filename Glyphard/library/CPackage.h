#pragma once
// The library: the package document, the font tables and the catalogue (CPiece). One object
// lives as long as the main window; everything runs on the main window's thread except the
// start-up pass, which the main window keeps apart from on/off changes and saves.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Glyphard/library/CPiece.h"
#include "Glyphard/library/FontInfo.h"
#include "Glyphard/library/LibraryFolderSetup.h"
#include "Glyphard/library/LibraryFolders.h"
#include "Glyphard/library/PumpHook.h"
#include "common/xml/XmlNode.h"

namespace glyphard::library {

class CPackage {
public:
    CPackage();
    CPackage(const CPackage&) = delete;
    CPackage& operator=(const CPackage&) = delete;

    CPiece m_piece;
    FontMap m_mPackageFont;
    RegisteredFontMap m_mRegisteredFont;
    // FONTNAME -> the record the font list shows for that face. The records (and the names the
    // keys view) are those of the group tree's packages: the list empties this table whenever it
    // is refilled, and before the tree is cleared.
    std::unordered_map<std::wstring_view, const _FontInfo*> m_mListFont;
    std::vector<LoadedFontRow> LoadedFontTable;

    common::XmlNode m_packageRoot;
    std::wstring m_packagePath;  // empty while no package document exists

    // --- the model ---
    // Stores a copy under its FontKey, in the map its IsLocalPackage flag chooses.
    void PutFont(const _FontInfo& font);
    // Looks the FontKey up in the map its GroupName chooses.
    bool FindFont(const _FontInfo& font, _FontInfo& found) const;
    // Sets ACTIVE of the stored copy; a record not stored yet is added with only ACTIVE.
    void SetActive(const _FontInfo& font, const std::wstring& active);
    // ACTIVE of the stored copy, empty when there is none.
    std::wstring GetActive(const _FontInfo& font) const;
    // After a switch from the list: the same FILENAME in other packages, and the same FONTNAME
    // in the same package, follow the switched font.
    void PropagateActive(const _FontInfo& font, bool on);
    void AppendLoadedFont(const _FontInfo& font);

    // --- the store ---
    void InitFolders(ILibraryFolderSystem& system);
    const LibraryFolders& Folders() const { return m_folders; }
    // The folders the start refused, for the user to be told once.
    const std::vector<RefusedFolder>& RefusedFolders() const { return m_refusedFolders; }
    // The stored font file of the record by the stored-file rule.
    std::wstring FindStoredFontFile(const _FontInfo& font) const;

    // Records "%ls\Package.dat" of the program folder when that file exists.
    void SetPackageFile(std::wstring_view programFolder);
    // True when the package document loads and has a PackageList with at least one Package.
    bool LoadPackageFile();
    // Once per library load.
    bool InitPackage();
    // The same with a document read elsewhere (ReadPackageDocument on a thread): the read tree
    // becomes the library's, and `read` receives the one it replaces.
    void AdoptPackageDocument(common::XmlNode& read, bool present);
    bool IsPackageDocumentPresent() const { return m_packagePresent; }
    // Writes the ACTIVE values of m_mPackageFont into the package document and saves it.
    SaveOutcome SavePackageDocument();
    // The package document, then the catalogue when one is loaded.
    LibrarySaveResult SaveLibrary();

    // Installed by the main window; used by the long loops over the catalogue.
    void SetMessagePump(MessagePump pump);

private:
    FontMap& MapFor(const _FontInfo& font);
    const FontMap& MapFor(const _FontInfo& font) const;

    LibraryFolders m_folders;
    std::vector<RefusedFolder> m_refusedFolders;
    bool m_packagePresent = false;
};

// A PackageList with at least one Package.
bool HasPackages(const common::XmlNode& packageRoot);

}  // namespace glyphard::library

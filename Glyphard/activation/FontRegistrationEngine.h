#pragma once
// Activating fonts: a hidden registered copy of the stored font file in a library folder,
// added to the system font table and, when the account allows it, entered in the Fonts key.
// Everything that touches the library's tables (CPackage) runs on the main window's thread, as
// an action of the library's queue. AddToSystem touches none of them: the start-up pass's worker
// calls it and reports what it did, which the main thread then writes into the tables.

#include <atomic>
#include <string>

#include "Glyphard/activation/AdobeFonts.h"
#include "Glyphard/activation/FontFetcher.h"
#include "Glyphard/activation/FontTable.h"
#include "Glyphard/activation/SharedFolderCopies.h"
#include "Glyphard/library/CPackage.h"
#include "Glyphard/library/CatalogueRefresh.h"
#include "Glyphard/library/PumpHook.h"

namespace glyphard::activation {

class IProgressView;

class FontRegistrationEngine : public library::IFontRetirer {
public:
    // Becomes the library's retirer of older catalogue copies for as long as it lives.
    FontRegistrationEngine(library::CPackage& package, IFontTable& fontTable, IFontFetcher& fetcher);
    ~FontRegistrationEngine() override;
    FontRegistrationEngine(const FontRegistrationEngine&) = delete;
    FontRegistrationEngine& operator=(const FontRegistrationEngine&) = delete;

    // The account's FontsfolderYN was "Y" at the last sign-in.
    void SetRegisterInFontsKey(bool on) { m_registerInFontsKey = on; }
    bool RegisterInFontsKey() const { return m_registerInFontsKey; }

    enum class AddResult { kAdded, kAlreadyAdded, kFailed, kCancelled };
    // The registered copy prepared, hidden and, unless `alreadyAdded` (its FILENAME is registered
    // already), added to the system font table, with its Fonts key value when the account allows
    // it. `path` receives the registered copy. With `cancel` set during the file's download or
    // once the file is ready, nothing is added (kCancelled). Reads no table: safe on the start-up pass's worker.
    AddResult AddToSystem(const library::_FontInfo& font, bool alreadyAdded, std::wstring& path,
                          const std::atomic<bool>* cancel = nullptr);

    // Empty text when FILENAME is not a bare file name or the digest cannot be made.
    std::wstring GetRegisteredPath(const library::_FontInfo& font);
    // The stored font file: in its store or (catalogue fonts, online) downloaded into the store.
    // Empty text when there is none. A file of the same name in the user's temporary folder is
    // never taken: any program of the user can put one there. `cancel` ends a download at once.
    std::wstring SearchTTEFont(const library::_FontInfo& font, const std::atomic<bool>* cancel = nullptr);
    std::wstring PrepareRegisteredCopy(const library::_FontInfo& font);
    bool RegisterFont(const library::_FontInfo& font);
    bool UnregisterFont(const library::_FontInfo& font, bool deleteFile);
    // The on/off switch of the user interface; sets ACTIVE in the library on success.
    bool SetFontActive(const library::_FontInfo& font, bool on);
    // Every package font, then every catalogue font, unregistered (copies kept), then one
    // font-change broadcast. The caller empties its font and package lists.
    void UnregisterAll(IProgressView* progress, const library::MessagePump& pump);
    bool IsDuplicateFontInfo(const std::wstring& packageName, const std::wstring& fileName) const;
    bool RemovePackageFont(const std::wstring& fontKey);
    // False, and the file left alone, when it lies outside the library's folders and the library
    // did not copy it there.
    bool RemoveFontAndDelete(const std::wstring& path);

    // The copies the library made in folders that are not its own.
    SharedFolderCopies SharedCopies() const;
    // A registered copy the library may delete: inside its folders, or in the Adobe programs'
    // font folder when the library copied it there (a package may name a file Adobe put there).
    bool IsOwnCopy(const std::wstring& path) const;
    // Deletes such a copy; false when it is not ours or cannot be deleted.
    bool DeleteOwnCopy(const std::wstring& path);

    // The catalogue refresh found a newer version: the old stored file and registered copy go.
    void RetireFont(const library::_FontInfo& font, const std::wstring& storedFile) override;

    IFontTable& FontTable() { return m_fontTable; }

private:
    std::wstring PrepareRegisteredCopy(const library::_FontInfo& font, unsigned long& attributes,
                                       const std::atomic<bool>* cancel);
    void RetireEncodedNameCopy(const std::wstring& fileName);
    void TakeOverLegacyCopy(const std::wstring& fileName, const std::string& input, const std::wstring& path);

    library::CPackage& m_package;
    IFontTable& m_fontTable;
    IFontFetcher& m_fetcher;
    std::atomic<bool> m_registerInFontsKey{false};
};

}  // namespace glyphard::activation

#include "Glyphard/activation/FontRegistrationEngine.h"

#include <windows.h>

#include "Glyphard/activation/FontRegistry.h"
#include "Glyphard/activation/ProgressView.h"
#include "Glyphard/activation/RegisteredCopyNames.h"
#include "common/codec/StoredDocument.h"
#include "common/crypto/Sha256.h"
#include "common/io/FileSystem.h"
#include "common/io/SafeFileName.h"
#include "common/log/Log.h"
#include "common/text/IgnoreCase.h"
#include "winkit/StepPacer.h"

using glyphard::library::CPackage;
using glyphard::library::FontMap;
using glyphard::library::MessagePump;
using glyphard::library::RegisteredFontMap;
using glyphard::library::RunPump;
using glyphard::library::_FontInfo;
using glyphard::library::kActiveOff;
using glyphard::library::kActiveOn;

using common::EncodeName;
using common::EqualsIgnoreCase;
using common::FileExists;
using common::IsBareFileName;
using common::JoinPath;
using common::Sha256Hex;
using common::WriteLog;

namespace glyphard::activation {

namespace {

// A path directly inside the font folder of Adobe's programs, the one folder outside the
// library's own that registered copies go to.
bool InAdobeFontFolder(const std::wstring& path) {
    const std::wstring_view folder = kAdobeFontFolder;
    return path.size() > folder.size() + 1 && path[folder.size()] == L'\\' &&
           EqualsIgnoreCase(std::wstring_view(path).substr(0, folder.size()), folder);
}

}  // namespace

FontRegistrationEngine::FontRegistrationEngine(CPackage& package, IFontTable& fontTable, IFontFetcher& fetcher)
    : m_package(package), m_fontTable(fontTable), m_fetcher(fetcher) {
    m_package.m_piece.SetFontRetirer(this);  // the catalogue refresh retires older copies through us
}

FontRegistrationEngine::~FontRegistrationEngine() { m_package.m_piece.SetFontRetirer(nullptr); }

// A copy named with EncodeName of FILENAME was how earlier versions named catalogue copies.
void FontRegistrationEngine::RetireEncodedNameCopy(const std::wstring& fileName) {
    const std::wstring old = JoinPath(m_package.Folders().catalogueBase, EncodeName(fileName));
    if (!FileExists(old)) return;
    m_fontTable.Remove(old);
    m_fontTable.Remove(old);
    DeleteFileW(old.c_str());
}

std::wstring FontRegistrationEngine::GetRegisteredPath(const _FontInfo& font) {
    // FILENAME comes from documents and the service; it must name a file inside the folder.
    if (!IsBareFileName(font.FILENAME)) {
        WriteLog(L"[CPackage::GetRegisteredPath] Invalid FILENAME skipped : %ls\n", font.FILENAME.c_str());
        return {};
    }
    if (font.IsLocalPackage) {
        if (font.PACKAGENAME == kAdobePackageName) return JoinPath(kAdobeFontFolder, font.FILENAME);
        return JoinPath(m_package.Folders().packageBase, font.FILENAME);
    }
    RetireEncodedNameCopy(font.FILENAME);
    const std::string input = CatalogueCopyDigestInput(font.FILENAME);
    const std::wstring digest = Sha256Hex(input);
    if (digest.empty()) return {};
    std::wstring path = JoinPath(m_package.Folders().catalogueBase, digest);
    TakeOverLegacyCopy(font.FILENAME, input, path);
    return path;
}

// Earlier versions named the copy by FILENAME in the ANSI code page, cut at 255 bytes. Such a
// copy becomes the font's own when it can only have been made for this font; one that another
// font may have made (the first of them to be switched on) is left alone.
void FontRegistrationEngine::TakeOverLegacyCopy(const std::wstring& fileName, const std::string& input,
                                                const std::wstring& path) {
    const std::string legacyInput = LegacyCatalogueCopyDigestInput(fileName);
    if (legacyInput == input) return;
    const std::wstring digest = Sha256Hex(legacyInput);
    if (digest.empty()) return;
    const std::wstring legacy = JoinPath(m_package.Folders().catalogueBase, digest);
    if (!FileExists(legacy) || !LegacyCopyBelongsOnlyTo(fileName, legacyInput)) return;
    if (!FileExists(path)) {
        MoveFileExW(legacy.c_str(), path.c_str(), 0);
        return;
    }
    m_fontTable.Remove(legacy);
    m_fontTable.Remove(legacy);
    DeleteFileW(legacy.c_str());
}

std::wstring FontRegistrationEngine::SearchTTEFont(const _FontInfo& font, const std::atomic<bool>* cancel) {
    const std::wstring stored = m_package.FindStoredFontFile(font);
    if (stored.empty()) return {};  // not a bare file name
    if (FileExists(stored)) return stored;

    if (font.IsLocalPackage) return {};
    if (!m_fetcher.IsOnline()) {
        WriteLog(L"[CPackage::SearchTTEFont] [Offline Mode] %ls 폰트 다운로드 취소", font.FONTNAME.c_str());
        return {};
    }
    if (m_fetcher.Fetch(font.FILENAME, stored, cancel)) return stored;
    return {};
}

std::wstring FontRegistrationEngine::PrepareRegisteredCopy(const _FontInfo& font) {
    unsigned long attributes = 0;
    return PrepareRegisteredCopy(font, attributes, nullptr);
}

// `attributes` receives those of an existing copy, so that registering it again costs one
// look at the file and no write.
std::wstring FontRegistrationEngine::PrepareRegisteredCopy(const _FontInfo& font, unsigned long& attributes,
                                                          const std::atomic<bool>* cancel) {
    attributes = INVALID_FILE_ATTRIBUTES;
    const std::wstring registered = GetRegisteredPath(font);
    if (registered.empty()) return {};
    const DWORD existing = GetFileAttributesW(registered.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        attributes = existing;
        return registered;
    }
    const std::wstring stored = SearchTTEFont(font, cancel);
    if (stored.empty()) return {};
    if (!CopyFileW(stored.c_str(), registered.c_str(), FALSE)) {
        WriteLog(L"[ERROR][CPackage::PrepareRegisteredCopy] %ls : %ls (%lu)", stored.c_str(), registered.c_str(),
                 static_cast<unsigned long>(GetLastError()));
        return {};
    }
    // Only what the record shows may the library delete outside its own folders later.
    if (InAdobeFontFolder(registered)) SharedCopies().Add(registered);
    return registered;
}

FontRegistrationEngine::AddResult FontRegistrationEngine::AddToSystem(const _FontInfo& font, bool alreadyAdded,
                                                                      std::wstring& path,
                                                                      const std::atomic<bool>* cancel) {
    unsigned long attributes = 0;
    path = PrepareRegisteredCopy(font, attributes, cancel);
    // A download the stop cut short is no failure of the font: it stays on for the next pass.
    if (path.empty()) return cancel != nullptr && cancel->load() ? AddResult::kCancelled : AddResult::kFailed;
    // The archive bit is the file system's own bookkeeping (Wine sets it on every change).
    if ((attributes & ~static_cast<unsigned long>(FILE_ATTRIBUTE_ARCHIVE)) != FILE_ATTRIBUTE_HIDDEN)
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    if (alreadyAdded) return AddResult::kAlreadyAdded;
    // A pass asked to stop adds nothing more: the close or sign-out that asked releases only
    // what it knows of.
    if (cancel != nullptr && cancel->load()) return AddResult::kCancelled;
    if (m_fontTable.Add(path) == 0) {
        WriteLog(L"[ERROR][CPackage::RegisterFont] %ls : %ls (%ls)", font.FONTNAME.c_str(), font.FILENAME.c_str(),
                 path.c_str());
        return AddResult::kFailed;
    }
    if (m_registerInFontsKey) WriteFontRegistry(font.FONTNAME, font.FILENAME, path);
    return AddResult::kAdded;
}

bool FontRegistrationEngine::RegisterFont(const _FontInfo& font) {
    RegisteredFontMap& registered = m_package.m_mRegisteredFont;
    const bool alreadyAdded = registered.count(font.FILENAME) != 0;
    std::wstring path;
    switch (AddToSystem(font, alreadyAdded, path)) {
    case AddResult::kAdded:
        registered.insert_or_assign(font.FILENAME, path);
        return true;
    case AddResult::kAlreadyAdded:
        return true;
    case AddResult::kFailed:
    case AddResult::kCancelled:
        return false;
    }
    return false;
}

bool FontRegistrationEngine::UnregisterFont(const _FontInfo& font, bool deleteFile) {
    const std::wstring path = GetRegisteredPath(font);
    RegisteredFontMap& registered = m_package.m_mRegisteredFont;
    if (auto it = registered.find(font.FILENAME); it != registered.end()) {
        // The same FILENAME may have been registered from the other kind of font, under its path.
        if (it->second != path) {
            m_fontTable.Remove(it->second);
            DeleteFontRegistry(font.FONTNAME, font.FILENAME, it->second);
        }
        registered.erase(it);
    }
    if (!path.empty()) {
        m_fontTable.Remove(path);
        if (deleteFile) DeleteOwnCopy(path);
        DeleteFontRegistry(font.FONTNAME, font.FILENAME, path);
    }
    return true;
}

bool FontRegistrationEngine::SetFontActive(const _FontInfo& font, bool on) {
    if (on) {
        if (!RegisterFont(font)) {
            WriteLog(L"활성화 : %ls 폰트 파일이 없거나, 손상되었습니다.", font.FILENAME.c_str());
            return false;
        }
    } else {
        UnregisterFont(font, false);
    }
    m_package.SetActive(font, on ? kActiveOn : kActiveOff);
    return true;
}

void FontRegistrationEngine::UnregisterAll(IProgressView* progress, const MessagePump& pump) {
    int done = 0;
    winkit::StepPacer pace;
    for (const FontMap* map : {&m_package.m_mPackageFont, &m_package.m_piece.m_mPieceFontActive}) {
        for (const auto& [key, font] : *map) {
            UnregisterFont(font, false);
            ++done;
            if (!pace.Due()) continue;
            if (progress != nullptr) {
                progress->SetItem(font.FONTNAME);
                progress->SetPos(done);
            }
            RunPump(pump);
        }
    }
    if (progress != nullptr) progress->SetPos(done);
    m_fontTable.BroadcastChange();
}

bool FontRegistrationEngine::IsDuplicateFontInfo(const std::wstring& packageName, const std::wstring& fileName) const {
    for (const auto& [key, font] : m_package.m_mPackageFont) {
        if (font.PACKAGENAME != packageName && font.FILENAME == fileName) return true;
    }
    return false;
}

bool FontRegistrationEngine::RemovePackageFont(const std::wstring& fontKey) {
    return m_package.m_mPackageFont.erase(fontKey) != 0;
}

bool FontRegistrationEngine::RemoveFontAndDelete(const std::wstring& path) {
    if (!FileExists(path)) return true;
    if (!IsOwnCopy(path)) {
        WriteLog(L"[CPackage::RemoveFontAndDelete] %ls was not copied there by Glyphard; left as it is", path.c_str());
        return false;
    }
    m_fontTable.Remove(path);
    m_fontTable.Remove(path);
    return DeleteOwnCopy(path);
}

SharedFolderCopies FontRegistrationEngine::SharedCopies() const {
    return SharedFolderCopies(JoinPath(m_package.Folders().catalogueBase, kSharedFolderCopiesRecord));
}

bool FontRegistrationEngine::IsOwnCopy(const std::wstring& path) const {
    return !InAdobeFontFolder(path) || SharedCopies().Holds(path);
}

bool FontRegistrationEngine::DeleteOwnCopy(const std::wstring& path) {
    if (!IsOwnCopy(path) || !DeleteFileW(path.c_str())) return false;
    if (InAdobeFontFolder(path)) SharedCopies().Forget(path);
    return true;
}

void FontRegistrationEngine::RetireFont(const _FontInfo& font, const std::wstring& storedFile) {
    if (!storedFile.empty() && FileExists(storedFile)) DeleteFileW(storedFile.c_str());
    const std::wstring registered = GetRegisteredPath(font);
    if (registered.empty()) return;
    RemoveFontAndDelete(registered);
    // Left in the table, the next registration would skip adding the new version. A package
    // font of the same FILENAME registered under its own path stays registered.
    RegisteredFontMap& table = m_package.m_mRegisteredFont;
    if (auto it = table.find(font.FILENAME); it != table.end() && it->second == registered) table.erase(it);
}

}  // namespace glyphard::activation

#include "StartupPass.h"

#include "log/Log.h"

bool StartupPass::LoadFont(const _FontInfo& font, IPassProgress& progress) {
    m_library.AppendLoadedFont(font);
    m_library.PutFont(font);
    if (IsActive(font)) {
        if (!m_registration.RegisterFont(font)) {
            _FontInfo off = font;
            off.ACTIVE = kActiveOff;
            m_library.PutFont(off);
            WriteLog(L"[ERROR][CPackage::RegisterFont] %ls : %ls (%ls) 등록 실패", font.PACKAGENAME.c_str(),
                     font.FILENAME.c_str(), font.FONTNAME.c_str());
            return false;
        }
        progress.FontRegistered(font.FONTNAME);
    }
    progress.Advance();
    return true;
}

std::size_t StartupPass::RegisterAll(const std::vector<const PackageNode*>& packages, IPassProgress& progress) {
    std::size_t completed = 0;
    for (const PackageNode* package : packages) {
        bool cancelled = false;
        for (const _FontInfo& font : package->fonts) {
            if ((cancelled = progress.Cancelled())) break;
            LoadFont(font, progress);
        }
        if (cancelled) break;
        ++completed;
    }
    m_registration.FontTable().BroadcastChange();
    MarkSharedFilesActive();
    return completed;
}

// The same file switched on in another package is registered once for both: the record of
// this package reads active too, as its file is in the system.
void StartupPass::MarkSharedFilesActive() {
    const RegisteredFontMap& registered = m_library.m_mRegisteredFont;
    for (auto& [key, font] : m_library.m_mPackageFont) {
        if (font.ACTIVE == kActiveOff && registered.count(font.FILENAME) != 0) font.ACTIVE = kActiveOn;
    }
}

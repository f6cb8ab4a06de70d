#include "Glyphard/activation/StartupPass.h"

#include <cstdint>

#include "common/log/Log.h"

using glyphard::library::CPackage;
using glyphard::library::IsActive;
using glyphard::library::RegisteredFontMap;
using glyphard::library::_FontInfo;
using glyphard::library::kActiveOff;
using glyphard::library::kActiveOn;

using common::WriteLog;

namespace glyphard::activation {

PassFontResult StartupPass::LoadFont(const _FontInfo& font, std::wstring& path, const std::atomic<bool>& cancel,
                                     bool& cancelled) {
    if (!IsActive(font)) return PassFontResult::kCounted;
    const bool alreadyAdded = m_registeredFiles.count(font.FILENAME) != 0;
    switch (m_registration.AddToSystem(font, alreadyAdded, path, &cancel)) {
    case FontRegistrationEngine::AddResult::kAdded:
        // Remembered at once, so a later font of this pass with the same FILENAME is passed to
        // AddToSystem as already added.
        m_registeredFiles.insert(font.FILENAME);
        return PassFontResult::kAdded;
    case FontRegistrationEngine::AddResult::kAlreadyAdded:
        return PassFontResult::kAlreadyAdded;
    case FontRegistrationEngine::AddResult::kCancelled:
        // The result returned beside this flag is not reported: RegisterAll looks at the flag
        // first and leaves its loop.
        cancelled = true;
        return PassFontResult::kCounted;
    case FontRegistrationEngine::AddResult::kFailed:
        break;
    }
    WriteLog(L"[ERROR][CPackage::RegisterFont] %ls : %ls (%ls) 등록 실패", font.PACKAGENAME.c_str(),
             font.FILENAME.c_str(), font.FONTNAME.c_str());
    return PassFontResult::kFailed;
}

std::size_t StartupPass::RegisterAll(const PassPackages& packages, IPassReports& reports) {
    const std::atomic<bool>& cancel = reports.Cancelled();
    std::size_t completed = 0;
    bool cancelled = false;
    for (std::uint32_t p = 0; p < packages.size() && !cancelled; ++p) {
        const std::vector<_FontInfo>& fonts = packages[p]->fonts;
        for (std::uint32_t f = 0; f < fonts.size(); ++f) {
            if ((cancelled = cancel.load())) break;
            PassReport report;
            report.package = p;
            report.font = f;
            report.result = LoadFont(fonts[f], report.path, cancel, cancelled);
            // A font whose file was ready when the stop came is left as it stands.
            if (cancelled) break;
            reports.Report(std::move(report));
        }
        // Counts just packages whose fonts were all gone through: a stop inside the second of
        // three packages returns 1.
        if (!cancelled) ++completed;
    }
    // Sent after a stop too, as fonts added before it are already in the system table.
    m_registration.FontTable().BroadcastChange();
    return completed;
}

std::unordered_set<std::wstring> RegisteredFiles(const CPackage& library) {
    std::unordered_set<std::wstring> files;
    files.reserve(library.m_mRegisteredFont.size());
    for (const auto& [file, path] : library.m_mRegisteredFont) files.insert(file);
    return files;
}

void ApplyPassReport(CPackage& library, const _FontInfo& font, const PassReport& report) {
    library.AppendLoadedFont(font);
    if (report.result == PassFontResult::kFailed) {
        // The caller's record is const, so the switched-off state goes into a copy.
        // LoadedFontTable was given the unchanged record above.
        _FontInfo off = font;
        off.ACTIVE = kActiveOff;
        library.PutFont(off);
        return;
    }
    library.PutFont(font);
    if (report.result == PassFontResult::kAdded) library.m_mRegisteredFont.insert_or_assign(font.FILENAME, report.path);
}

void MarkSharedFilesActive(CPackage& library) {
    // SIZE_MAX makes the single step run to the end of the map.
    SharedFileMarking(library).Step(SIZE_MAX);
}

SharedFileMarking::SharedFileMarking(CPackage& library)
    : registered_(library.m_mRegisteredFont), next_(library.m_mPackageFont.begin()), end_(library.m_mPackageFont.end()) {}

// Iterators are kept between calls, so each step resumes where the last one stopped. The end is
// tested after the loop: with 5 fonts and a count of 5 the first call already returns true, as
// does a call on an empty map.
bool SharedFileMarking::Step(std::size_t count) {
    for (; next_ != end_ && count > 0; ++next_, --count) {
        _FontInfo& font = next_->second;
        if (font.ACTIVE == kActiveOff && registered_.count(font.FILENAME) != 0) font.ACTIVE = kActiveOn;
    }
    return next_ == end_;
}

}  // namespace glyphard::activation

/*
 * Decides whether a chosen folder may take the programs and, with make set, creates or protects
 * it. A missing folder is created; an existing one must pass the trust check, then the content
 * check, before its rights are touched. With make false the same path only reports.
 */
#include "installer/ProgramFolder.h"

#include <windows.h>
#include <shlobj.h>

#include "common/io/FileSystem.h"
#include "common/settings/AppFileNames.h"
#include "common/win32/FolderSecurity.h"

using common::FolderLook;

namespace {

std::wstring WithoutSeparators(std::wstring folder) {
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return folder;
}

// Empty, or what an earlier installation left: its programs, or the library an uninstallation
// kept (the package document, the profile).
bool HoldsOnlyAnInstallation(const std::wstring& folder) {
    // One of these files is enough, whatever else lies beside it.
    for (const wchar_t* own : {common::kMainProgramName, common::kPackageDocumentName, common::kConfigFileName,
                               common::kInstalledManifestName}) {
        if (common::FileExists(common::JoinPath(folder, own))) return true;
    }
    WIN32_FIND_DATAW entry{};
    HANDLE find = ::FindFirstFileW(common::JoinPath(folder, L"*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return true;
    bool empty = true;
    do {
        const std::wstring_view name = entry.cFileName;
        // Even an empty folder lists these two entries, so they don't count.
        if (name != L"." && name != L"..") empty = false;
    } while (empty && ::FindNextFileW(find, &entry));
    ::FindClose(find);
    return empty;
}

}  // namespace

ProgramFolderState PrepareProgramFolder(const std::wstring& chosen, bool make) {
    const std::wstring folder = WithoutSeparators(chosen);
    FolderLook look = common::LookAtFolder(folder);
    if (look == FolderLook::kMissing) {
        if (!make) return ProgramFolderState::kReady;
        // The folders above are not the program's: they keep the rights they inherit.
        const std::size_t last = folder.find_last_of(L"\\/");
        // For C:\A\B the last separator is at 4, so C:\A is made first; for C:\A it is at 2 and
        // the parent is the drive root.
        if (last != std::wstring::npos && last > 2) ::SHCreateDirectoryExW(nullptr, folder.substr(0, last).c_str(), nullptr);
        if (common::CreateProtectedFolder(folder)) return ProgramFolderState::kReady;
        // Whatever appeared must pass the same checks below as a folder found at the start.
        look = common::LookAtFolder(folder);  // something appeared meanwhile
        if (look == FolderLook::kMissing) return ProgramFolderState::kNotMade;
    }
    if (look != FolderLook::kTrusted) return ProgramFolderState::kRefused;
    if (!HoldsOnlyAnInstallation(folder)) return ProgramFolderState::kHoldsOtherFiles;
    if (make && !common::ProtectFolder(folder)) return ProgramFolderState::kNotMade;
    return ProgramFolderState::kReady;
}

#pragma once
// The library's folder services on Windows: the all-users application-data folder and the
// folder security of common/win32 (the protected descriptor, the look that refuses a link or a
// foreign owner, moves and deletions that never follow a link).

#include <string>

#include "Glyphard/library/LibraryFolderSetup.h"

namespace glyphard::library {

class Win32LibraryFolderSystem : public ILibraryFolderSystem {
public:
    std::wstring CommonAppData() override;
    common::FolderLook LookAt(const std::wstring& path) override;
    bool CreateFolder(const std::wstring& path, bool hidden) override;
    bool Protect(const std::wstring& path) override;
    bool MoveAside(const std::wstring& path, std::wstring& movedTo) override;
    bool MoveFilesInto(const std::wstring& from, const std::wstring& to) override;
    bool DeleteTree(const std::wstring& path) override;
};

// EnsureLibraryFolder with the Windows services: a hidden library folder made or checked before
// anything is written into it.
bool EnsureLibraryFolder(const std::wstring& path);

}  // namespace glyphard::library

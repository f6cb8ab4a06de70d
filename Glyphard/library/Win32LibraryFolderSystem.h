#pragma once
// The library's folder services on Windows: the all-users application-data folder, hidden
// folders and silent shell moves and deletions.

#include "LibraryFolderSetup.h"

namespace glyphard::library {

class Win32LibraryFolderSystem : public ILibraryFolderSystem {
public:
    std::wstring CommonAppData() override;
    std::wstring TempFolder() override;
    bool FolderExists(const std::wstring& path) override;
    bool CreateFolder(const std::wstring& path, bool hidden) override;
    bool MoveFolder(const std::wstring& from, const std::wstring& to) override;
    bool DeleteFolder(const std::wstring& path) override;
};

}  // namespace glyphard::library

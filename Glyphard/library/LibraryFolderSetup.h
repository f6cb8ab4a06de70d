#pragma once
// Creating the library folders at start. The folder services come from the platform; the
// Windows implementation is Win32LibraryFolderSystem.

#include <string>

#include "LibraryFolders.h"

namespace glyphard::library {

class ILibraryFolderSystem {
public:
    virtual ~ILibraryFolderSystem() = default;
    // The all-users application-data folder, without a trailing separator.
    virtual std::wstring CommonAppData() = 0;
    // The system temporary folder, ending with a separator.
    virtual std::wstring TempFolder() = 0;
    virtual bool FolderExists(const std::wstring& path) = 0;
    // Creates a missing folder (with the hidden attribute when asked); an existing one is left alone.
    virtual bool CreateFolder(const std::wstring& path, bool hidden) = 0;
    // Moves a folder with its contents, silently; into `to` when that already exists.
    virtual bool MoveFolder(const std::wstring& from, const std::wstring& to) = 0;
    // Deletes a folder with its contents, silently.
    virtual bool DeleteFolder(const std::wstring& path) = 0;
};

// Creates the folders (moving an old catalogue store into place) and returns their paths.
// Failures are ignored: a later file operation in a missing folder fails where it happens.
LibraryFolders InitFolders(ILibraryFolderSystem& system);

}  // namespace glyphard::library

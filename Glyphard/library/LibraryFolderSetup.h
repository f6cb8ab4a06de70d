#pragma once
// The library folders at start. The program runs elevated and writes into them, so each one is
// made with the library's protected descriptor when missing and refused when a standard user could
// control it (a link, or a folder another user owns). The folder services come from the
// platform; the Windows implementation is Win32LibraryFolderSystem.

#include <string>
#include <vector>

#include "Glyphard/library/LibraryFolders.h"
#include "common/io/FolderLook.h"

namespace glyphard::library {

class ILibraryFolderSystem {
public:
    virtual ~ILibraryFolderSystem() = default;
    // The all-users application-data folder, without a trailing separator.
    virtual std::wstring CommonAppData() = 0;
    // What stands at the path, without following a link.
    virtual common::FolderLook LookAt(const std::wstring& path) = 0;
    // A new folder with the library's descriptor, hidden when asked. False when anything is
    // there already.
    virtual bool CreateFolder(const std::wstring& path, bool hidden) = 0;
    // Gives a trusted existing folder the library's descriptor.
    virtual bool Protect(const std::wstring& path) = 0;
    // Renames a refused folder (a link itself, never its target) out of the way.
    virtual bool MoveAside(const std::wstring& path, std::wstring& movedTo) = 0;
    // Moves the plain files of `from` into `to`; true when `from` is empty afterwards.
    virtual bool MoveFilesInto(const std::wstring& from, const std::wstring& to) = 0;
    // Deletes a folder with its contents without following a link; true when it is gone.
    virtual bool DeleteTree(const std::wstring& path) = 0;
};

// A library folder a standard user could control, and what the start did with it.
struct RefusedFolder {
    std::wstring path;
    common::FolderLook look = common::FolderLook::kLink;
    std::wstring movedTo;  // empty: left where it was, and nothing goes through it

    bool operator==(const RefusedFolder&) const = default;
};

struct PreparedFolders {
    LibraryFolders folders;
    std::vector<RefusedFolder> refused;
};

// Makes the missing folders, gives the existing ones the library's descriptor, moves an old
// catalogue store into place and empties the download folder of an earlier run's files. A
// refused folder is moved aside and made afresh where the system can; otherwise its path, and
// those below it, become refused paths (RefusedFolderPath). Each refusal is logged.
PreparedFolders InitFolders(ILibraryFolderSystem& system);

// A library folder made or written into after the start (the package fallback store): made with
// the library's descriptor when missing. False, with a log line, when it is refused.
bool EnsureLibraryFolder(ILibraryFolderSystem& system, const std::wstring& path, bool hidden);

// What the installer prepares before the first start: the missing folders, made with the
// library's descriptor; nothing inside a folder that is not trusted. Existing folders are left
// to the program's start, which tells the user about a refused one.
void CreateMissingLibraryFolders(ILibraryFolderSystem& system);

}  // namespace glyphard::library

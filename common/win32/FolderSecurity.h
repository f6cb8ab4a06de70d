#pragma once
// The folders an elevated program writes into: the descriptor that leaves them to Administrators
// and SYSTEM (Users may read and list), the look that finds a folder a standard user controls,
// and moves and deletions that never follow a link.

#include <string>

#include "common/io/FolderLook.h"

namespace common {

FolderLook LookAtFolder(const std::wstring& path);

// A new folder with the protected descriptor (not inherited from its parent). False when
// anything is already there: an existing folder is looked at, never taken as made.
bool CreateProtectedFolder(const std::wstring& path);
// Gives an existing folder the protected descriptor unless it carries it already. Only the
// folder itself changes; what it holds keeps its own descriptors.
bool ProtectFolder(const std::wstring& path);
// The folder's own access list is exactly the protected one.
bool HasProtectedDacl(const std::wstring& path);

// Renames the folder (or the link standing there, never its target) to a free sibling name
// ("NAME.refused", "NAME.refused-2", ...). False when the system cannot rename the link itself.
bool MoveFolderAside(const std::wstring& path, std::wstring& movedTo);

// Moves the plain files of `from` into the existing folder `to`; links and folders stay where
// they are. True when `from` is empty afterwards.
bool MoveFilesInto(const std::wstring& from, const std::wstring& to);

// Deletes the folder and what it holds. A link met on the way (or standing at `path`) is removed
// as a link and never entered; one the system cannot remove as a link stays. True when nothing
// is left at `path`.
bool DeleteTreeWithoutFollowing(const std::wstring& path);

}  // namespace common

#pragma once
// What stands at a folder's path, seen without following a link. An elevated program writes only
// into folders a standard user cannot control: a link (a junction or symbolic link) could send
// the writes anywhere, and a folder someone else owns can be changed by its owner at any time.

namespace common {

enum class FolderLook {
    kMissing,       // nothing there
    kTrusted,       // a folder owned by Administrators, SYSTEM or the program's own user
    kLink,          // a reparse point
    kForeignOwner,  // a folder another user owns
    kNotFolder,     // a file
    kUnreadable,    // its attributes or its owner could not be read
};

}  // namespace common

#pragma once
// Which downloaded files are code: a file whose content starts with "MZ" or whose name has one
// of the extensions Windows runs or loads (exe, dll, ocx, cpl, scr, com, sys, msi, bat, cmd, js,
// vbs, ps1, lnk). Such a file must be a signed PE file; one of those names on anything else is
// refused.

#include <string_view>

namespace common::trust {

bool HasExecutableExtension(std::wstring_view name);

// The first bytes of a file start a program ("MZ").
bool StartsLikeProgram(std::string_view head);

// The header of a PE file: "MZ", a PE header offset inside `head`, and the "PE\0\0" signature
// there. `head` is the file's first bytes (4096 are enough for any real PE file).
bool IsPortableExecutable(std::string_view head);

// The file needs a signature: by its installed name or by its content.
inline bool NeedsSignature(std::wstring_view name, std::string_view head) {
    return HasExecutableExtension(name) || StartsLikeProgram(head);
}

}  // namespace common::trust

#pragma once
// The declared version of an open file, read through its handle (FileVersion.h has the rule).

#include <windows.h>

#include <optional>
#include <string>

#include "common/trust/FileVersion.h"

namespace common::trust {

std::optional<FileVersion> FileVersionOfHandle(HANDLE file);

// The version of the file at `path` as it is now; nothing when it is missing or declares none.
std::optional<FileVersion> FileVersionAt(const std::wstring& path);

}  // namespace common::trust

#pragma once
// Whole-file reads and atomic whole-file writes, the one file service the core needs.
// Paths are UTF-16 with "\" separators as the program forms them; the host build maps "\" to "/".

#include <string>
#include <string_view>

namespace common {

bool ReadWholeFile(const std::wstring& path, std::string& bytes);
// Writes a sibling temporary file, flushes it and replaces `path` in one step.
bool WriteFileAtomic(const std::wstring& path, std::string_view bytes);
bool FileExists(const std::wstring& path);
bool DeleteFileAt(const std::wstring& path);
// "%s\%s" of folder and name.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

}  // namespace common

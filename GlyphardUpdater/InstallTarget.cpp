#include "GlyphardUpdater/InstallTarget.h"

#include <windows.h>

#include <vector>

#include "common/io/FileSystem.h"
#include "common/update/ReleaseFile.h"

using common::JoinPath;

namespace glyphard::updater {
namespace {

// The first call asks for the needed size, the second fills the buffer. A result that no longer
// fits counts as failure and gives an empty string.
std::wstring FullPath(const std::wstring& path) {
    const DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return {};
    std::vector<wchar_t> buffer(length + 1);
    const DWORD written = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
    if (written == 0 || written >= buffer.size()) return {};
    return std::wstring(buffer.data(), written);
}

// Works only for a path that exists, so an empty result is normal for a new file.
std::wstring LongPath(const std::wstring& path) {
    const DWORD length = ::GetLongPathNameW(path.c_str(), nullptr, 0);
    if (length == 0) return {};
    std::vector<wchar_t> buffer(length + 1);
    const DWORD written = ::GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (written == 0 || written >= buffer.size()) return {};
    return std::wstring(buffer.data(), written);
}

// The length test comes first because the comparison reads start.size() characters of both
// strings.
bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& start) {
    return text.size() >= start.size() &&
           ::CompareStringOrdinal(text.c_str(), static_cast<int>(start.size()), start.c_str(),
                                  static_cast<int>(start.size()), TRUE) == CSTR_EQUAL;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

InstallTarget ResolveInstallTarget(const std::wstring& programFolder, const std::wstring& relative) {
    const InstallTarget kRefused{{}, true};
    std::wstring folder = FullPath(programFolder);
    while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    const std::wstring target = FullPath(JoinPath(programFolder, relative));
    // The added backslash ends the folder name: with "C:\App", "C:\App\a.dll" passes but
    // "C:\Apple\a.dll" does not.
    if (folder.empty() || target.empty() || !StartsWithIgnoringCase(target, folder + L"\\")) return kRefused;
    if (common::update::IsUserDocument(target)) return kRefused;
    const std::wstring existing = LongPath(target);
    // A short name can hide the real one, so an existing file is tested again under its long name.
    if (!existing.empty() && common::update::IsUserDocument(existing)) return kRefused;
    if (!IsFolder(target.substr(0, target.rfind(L'\\')))) return {};
    return InstallTarget{target, false};
}

}  // namespace glyphard::updater

/*
 * Carries out the library's folder work through Win32 calls and the shell. Queries and creation
 * use direct system calls, while moves and deletions of whole trees share one helper that runs the
 * shell silently. Failures come back as empty text or false.
 */
#include "Win32LibraryFolderSystem.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

namespace glyphard::library {

namespace {

constexpr FILEOP_FLAGS kSilent = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_NOCONFIRMMKDIR;

// The shell takes lists of paths, each NUL-terminated, ended by an empty one.
std::wstring PathList(const std::wstring& path) { return path + L'\0'; }

// Success needs both tests: the shell can return zero although some of the operations were
// aborted, which only the flag reports.
bool RunShellOperation(UINT operation, const std::wstring& from, const std::wstring* to) {
    std::wstring fromList = PathList(from);
    std::wstring toList = to != nullptr ? PathList(*to) : std::wstring();
    SHFILEOPSTRUCTW op{};
    op.wFunc = operation;
    op.pFrom = fromList.c_str();
    op.pTo = to != nullptr ? toList.c_str() : nullptr;
    op.fFlags = kSilent;
    return SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
}

}  // namespace

std::wstring Win32LibraryFolderSystem::CommonAppData() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

std::wstring Win32LibraryFolderSystem::TempFolder() {
    wchar_t path[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, path);
    // A result above MAX_PATH is the buffer size that would be needed, not a length written, so
    // the buffer holds no usable path.
    if (length == 0 || length > MAX_PATH) return {};
    return std::wstring(path, length);
}

bool Win32LibraryFolderSystem::FolderExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32LibraryFolderSystem::CreateFolder(const std::wstring& path, bool hidden) {
    // ERROR_ALREADY_EXISTS counts as success, and the hidden attribute is then not applied: only a
    // folder made here gets it.
    if (!CreateDirectoryW(path.c_str(), nullptr)) return GetLastError() == ERROR_ALREADY_EXISTS;
    if (hidden) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return true;
}

bool Win32LibraryFolderSystem::MoveFolder(const std::wstring& from, const std::wstring& to) {
    // Moving onto an existing folder would nest the old one inside it; move its contents instead
    // (an empty old folder has none, and only needs to go).
    if (FolderExists(to)) {
        // RemoveDirectoryW fails on a folder with contents, so a filled one falls through to the
        // wildcard move and is removed once emptied.
        if (RemoveDirectoryW(from.c_str())) return true;
        return RunShellOperation(FO_MOVE, from + L"\\*", &to) && RemoveDirectoryW(from.c_str());
    }
    return RunShellOperation(FO_MOVE, from, &to);
}

// The flags lack FOF_ALLOWUNDO, so the folder is not sent to the recycle bin.
bool Win32LibraryFolderSystem::DeleteFolder(const std::wstring& path) {
    return RunShellOperation(FO_DELETE, path, nullptr);
}

}  // namespace glyphard::library

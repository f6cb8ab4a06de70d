#include "Glyphard/library/Win32LibraryFolderSystem.h"

#include <windows.h>
#include <shlobj.h>

#include "common/win32/FolderSecurity.h"

using common::FolderLook;

namespace glyphard::library {

std::wstring Win32LibraryFolderSystem::CommonAppData() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

FolderLook Win32LibraryFolderSystem::LookAt(const std::wstring& path) { return common::LookAtFolder(path); }

bool Win32LibraryFolderSystem::CreateFolder(const std::wstring& path, bool hidden) {
    if (!common::CreateProtectedFolder(path)) return false;
    if (hidden) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    return true;
}

bool Win32LibraryFolderSystem::Protect(const std::wstring& path) { return common::ProtectFolder(path); }

bool Win32LibraryFolderSystem::MoveAside(const std::wstring& path, std::wstring& movedTo) {
    return common::MoveFolderAside(path, movedTo);
}

bool Win32LibraryFolderSystem::MoveFilesInto(const std::wstring& from, const std::wstring& to) {
    return common::MoveFilesInto(from, to);
}

bool Win32LibraryFolderSystem::DeleteTree(const std::wstring& path) { return common::DeleteTreeWithoutFollowing(path); }

bool EnsureLibraryFolder(const std::wstring& path) {
    Win32LibraryFolderSystem system;
    return EnsureLibraryFolder(system, path, true);
}

}  // namespace glyphard::library

#include "common/win32/FolderSecurity.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstring>
#include <functional>
#include <vector>

#include "common/io/FileSystem.h"
#include "common/win32/UniqueHandle.h"

namespace common {

namespace {

// Administrators and SYSTEM: full control; Users: read, list and run. Passed on to what the folder
// will hold, and not taken from its parent, whose rights may let Users create folders.
constexpr wchar_t kProtectedFolderSddl[] = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)";

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr int kAsideNames = 100;

struct LocalMemoryTraits {
    using Handle = HLOCAL;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::LocalFree(handle); }
};
using LocalMemory = UniqueHandle<LocalMemoryTraits>;

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) noexcept { ::FindClose(handle); }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

LocalMemory ProtectedDescriptor() {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kProtectedFolderSddl, SDDL_REVISION_1, &descriptor,
                                                                 nullptr)) {
        return {};
    }
    return LocalMemory(descriptor);
}

PACL DaclOf(PSECURITY_DESCRIPTOR descriptor) {
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    if (descriptor == nullptr || !::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present) {
        return nullptr;
    }
    return dacl;
}

bool SameAces(PACL left, PACL right) {
    if (left == nullptr || right == nullptr || left->AceCount != right->AceCount) return false;
    for (WORD index = 0; index < left->AceCount; ++index) {
        void* a = nullptr;
        void* b = nullptr;
        if (!::GetAce(left, index, &a) || !::GetAce(right, index, &b)) return false;
        const WORD size = static_cast<const ACE_HEADER*>(a)->AceSize;
        if (size != static_cast<const ACE_HEADER*>(b)->AceSize || std::memcmp(a, b, size) != 0) return false;
    }
    return true;
}

bool IsLink(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What stands at the path itself: a link is opened as a link where the system can.
FileHandle OpenItself(const std::wstring& path, DWORD access) {
    return FileHandle(::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

DWORD AttributesOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(handle, &info) ? info.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

// A handle on the link itself, or none. Wine reports a symbolic link to a folder in the path's
// attributes but opens its target whatever the flags: renaming or deleting through that handle
// would move or delete the target.
FileHandle OpenLinkItself(const std::wstring& path, DWORD access) {
    FileHandle handle = OpenItself(path, access | FILE_READ_ATTRIBUTES);
    if (handle && !IsLink(AttributesOf(handle.get()))) handle.reset();
    return handle;
}

bool IsOwnUser(PSID owner) {
    HANDLE raw = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw)) return false;
    const KernelHandle token(raw);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return false;
    std::vector<BYTE> user(size);
    if (!::GetTokenInformation(token.get(), TokenUser, user.data(), size, &size)) return false;
    return ::EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid) != FALSE;
}

bool IsTrustedOwner(PSID owner) {
    return ::IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || ::IsWellKnownSid(owner, WinLocalSystemSid) ||
           IsOwnUser(owner);
}

bool RenameTo(HANDLE handle, const std::wstring& target) {
    const std::size_t nameBytes = target.size() * sizeof(wchar_t);
    std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(info->FileName, target.c_str(), nameBytes);
    return ::SetFileInformationByHandle(handle, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != FALSE;
}

bool RemoveLinkItself(const std::wstring& path) {
    const FileHandle link = OpenLinkItself(path, DELETE | SYNCHRONIZE);
    if (!link) return false;
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(link.get(), FileDispositionInfo, &disposition, sizeof disposition) != FALSE;
}

bool DeletePlainFile(const std::wstring& path, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ::SetFileAttributesW(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    return ::DeleteFileW(path.c_str()) != FALSE;
}

// Every entry of the folder but "." and "..", with the attributes the listing reports.
void ForEachEntry(const std::wstring& folder, const std::function<void(const WIN32_FIND_DATAW&)>& visit) {
    WIN32_FIND_DATAW entry{};
    const FindHandle find(::FindFirstFileExW(JoinPath(folder, L"*").c_str(), FindExInfoBasic, &entry,
                                             FindExSearchNameMatch, nullptr, 0));
    if (!find) return;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") visit(entry);
    } while (::FindNextFileW(find.get(), &entry));
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

FolderLook LookAtFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FolderLook::kMissing
                                                                                : FolderLook::kUnreadable;
    }
    if (IsLink(attributes)) return FolderLook::kLink;
    if (!IsFolder(attributes)) return FolderLook::kNotFolder;
    const FileHandle folder = OpenItself(path, READ_CONTROL | FILE_READ_ATTRIBUTES);
    if (!folder) return FolderLook::kUnreadable;
    if (IsLink(AttributesOf(folder.get()))) return FolderLook::kLink;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(folder.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS) {
        return FolderLook::kUnreadable;
    }
    const LocalMemory held(descriptor);
    if (owner == nullptr) return FolderLook::kUnreadable;
    return IsTrustedOwner(owner) ? FolderLook::kTrusted : FolderLook::kForeignOwner;
}

bool CreateProtectedFolder(const std::wstring& path) {
    const LocalMemory descriptor = ProtectedDescriptor();
    if (!descriptor) return false;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    return ::CreateDirectoryW(path.c_str(), &attributes) != FALSE;
}

bool HasProtectedDacl(const std::wstring& path) {
    const FileHandle folder = OpenItself(path, READ_CONTROL);
    if (!folder) return false;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(folder.get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                          &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const LocalMemory held(descriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!::GetSecurityDescriptorControl(descriptor, &control, &revision) || (control & SE_DACL_PROTECTED) == 0) {
        return false;
    }
    const LocalMemory expected = ProtectedDescriptor();
    return SameAces(dacl, DaclOf(expected.get()));
}

bool ProtectFolder(const std::wstring& path) {
    if (HasProtectedDacl(path)) return true;
    // By handle, so nothing below the folder is walked: what it holds keeps its own rights.
    const FileHandle folder = OpenItself(path, WRITE_DAC | READ_CONTROL | FILE_READ_ATTRIBUTES);
    if (!folder || IsLink(AttributesOf(folder.get()))) return false;
    const LocalMemory descriptor = ProtectedDescriptor();
    PACL dacl = DaclOf(descriptor.get());
    if (dacl == nullptr) return false;
    return ::SetSecurityInfo(folder.get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                             nullptr, nullptr, dacl, nullptr) == ERROR_SUCCESS;
}

bool MoveFolderAside(const std::wstring& path, std::wstring& movedTo) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    const FileHandle moved = IsLink(attributes) ? OpenLinkItself(path, DELETE | SYNCHRONIZE)
                                                : OpenItself(path, DELETE | SYNCHRONIZE | FILE_READ_ATTRIBUTES);
    if (!moved) return false;
    for (int number = 1; number <= kAsideNames; ++number) {
        const std::wstring aside = path + L".refused" + (number == 1 ? L"" : L"-" + std::to_wstring(number));
        if (Exists(aside)) continue;
        if (RenameTo(moved.get(), aside)) {
            movedTo = aside;
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

bool MoveFilesInto(const std::wstring& from, const std::wstring& to) {
    bool emptied = true;
    ForEachEntry(from, [&](const WIN32_FIND_DATAW& entry) {
        if (IsLink(entry.dwFileAttributes) || IsFolder(entry.dwFileAttributes)) {
            emptied = false;
            return;
        }
        const std::wstring source = JoinPath(from, entry.cFileName);
        const std::wstring target = JoinPath(to, entry.cFileName);
        if (!::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) emptied = false;
    });
    return emptied;
}

bool DeleteTreeWithoutFollowing(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return !Exists(path);
    if (IsLink(attributes)) return RemoveLinkItself(path);
    if (!IsFolder(attributes)) return DeletePlainFile(path, attributes);
    // Without recursion: a deep tree cannot exhaust the stack. Folders go last, deepest first.
    std::vector<std::wstring> pending{path};
    std::vector<std::wstring> folders;
    while (!pending.empty()) {
        std::wstring folder = std::move(pending.back());
        pending.pop_back();
        ForEachEntry(folder, [&](const WIN32_FIND_DATAW& entry) {
            std::wstring item = JoinPath(folder, entry.cFileName);
            if (IsLink(entry.dwFileAttributes)) {
                RemoveLinkItself(item);
            } else if (IsFolder(entry.dwFileAttributes)) {
                pending.push_back(std::move(item));
            } else {
                DeletePlainFile(item, entry.dwFileAttributes);
            }
        });
        folders.push_back(std::move(folder));
    }
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) ::RemoveDirectoryW(folder->c_str());
    return !Exists(path);
}

}  // namespace common

#pragma once
// Links planted where a program will look for a folder, as a user without rights would plant
// them, and the access list of a folder read back. Under Wine a link is a Unix symbolic link
// (made by the host's ln, which Wine offers its programs to start); Wine reports a symbolic link
// to a folder with the reparse-point attribute. On Windows it is a directory symbolic link.

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <string>
#include <utility>
#include <vector>

namespace folder_links {

inline bool RunningUnderWine() {
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

namespace detail {

// Runs a program of the host and waits for it; under Wine only.
inline bool RunHostProgram(std::vector<std::string> arguments) {
    using UnixSpawn = LONG(CDECL*)(char* const*, int);
    const auto spawn = reinterpret_cast<UnixSpawn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    if (spawn == nullptr) return false;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return spawn(argv.data(), 1) == 0;
}

// The host's name of a Windows path, empty when Wine cannot tell it.
inline std::string UnixName(const std::wstring& path) {
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixFileName == nullptr) return {};
    char* name = unixFileName(path.c_str());
    std::string unix = name != nullptr ? name : "";
    ::HeapFree(::GetProcessHeap(), 0, name);
    return unix;
}

}  // namespace detail

// A folder symbolic link at a path to an existing folder, removed (as a link) when the object
// goes: declared after the scratch folder that holds it, it goes first, and the scratch folder's
// removal never meets it.
class FolderLink {
public:
    FolderLink(std::wstring link, const std::wstring& target) : link_(std::move(link)) {
        if (RunningUnderWine()) {
            const std::string unixLink = detail::UnixName(link_);
            const std::string unixTarget = detail::UnixName(target);
            made_ = !unixLink.empty() && !unixTarget.empty() &&
                    detail::RunHostProgram({"/bin/ln", "-s", unixTarget, unixLink});
        } else {
            made_ = ::CreateSymbolicLinkW(link_.c_str(), target.c_str(),
                                          SYMBOLIC_LINK_FLAG_DIRECTORY | 0x2 /* allow unprivileged */) != FALSE;
        }
        made_ = made_ && (::GetFileAttributesW(link_.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    }
    ~FolderLink() { Remove(); }
    FolderLink(const FolderLink&) = delete;
    FolderLink& operator=(const FolderLink&) = delete;

    bool Made() const { return made_; }
    // Removes the link wherever it was moved to (a moved-aside link keeps being a link).
    void Remove() {
        for (const std::wstring& path : {link_, link_ + L".refused"}) {
            const DWORD attributes = ::GetFileAttributesW(path.c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) continue;
            if (RunningUnderWine()) {
                detail::RunHostProgram({"/bin/rm", "-f", detail::UnixName(path)});
            } else {
                ::RemoveDirectoryW(path.c_str());
            }
        }
    }

private:
    std::wstring link_;
    bool made_ = false;
};

// The folder's own access list as "SID mask flags" lines, and whether it is protected from the
// parent's; empty when it cannot be read.
struct AccessList {
    std::vector<std::wstring> entries;
    bool protectedFromParent = false;
    bool read = false;
};

inline AccessList AccessListOf(const std::wstring& path) {
    AccessList list;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    HANDLE folder = ::CreateFileW(path.c_str(), READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return list;
    const DWORD result = ::GetSecurityInfo(folder, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                           nullptr, &descriptor);
    ::CloseHandle(folder);
    if (result != ERROR_SUCCESS) return list;
    list.read = true;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    list.protectedFromParent = (control & SE_DACL_PROTECTED) != 0;
    for (WORD index = 0; dacl != nullptr && index < dacl->AceCount; ++index) {
        void* ace = nullptr;
        if (!::GetAce(dacl, index, &ace)) continue;
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) {
            list.entries.push_back(L"type " + std::to_wstring(header->AceType));
            continue;
        }
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        wchar_t* sid = nullptr;
        ::ConvertSidToStringSidW(const_cast<DWORD*>(&allowed->SidStart), &sid);
        wchar_t mask[16];
        swprintf(mask, 16, L"%lx", static_cast<unsigned long>(allowed->Mask));
        list.entries.push_back(std::wstring(sid != nullptr ? sid : L"?") + L" " + mask + L" " +
                               std::to_wstring(header->AceFlags));
        ::LocalFree(sid);
    }
    ::LocalFree(descriptor);
    return list;
}

// What the library's folders must carry: Administrators and SYSTEM full control, Users read and
// list, each passed on to files and folders inside (OBJECT_INHERIT | CONTAINER_INHERIT), none
// taken from the parent.
inline const std::vector<std::wstring>& ProtectedFolderEntries() {
    static const std::vector<std::wstring> entries = {L"S-1-5-32-544 1f01ff 3", L"S-1-5-18 1f01ff 3",
                                                      L"S-1-5-32-545 1200a9 3"};
    return entries;
}

// Wine 8 keeps no access list: it turns one into the Unix mode bits and reads a list back from
// them, in which a folder without rights for Everyone (S-1-1-0) has no entry for it. A folder
// made without the protected descriptor gets the process's default mode, readable by all.
inline bool GrantsEveryone(const AccessList& list) {
    for (const std::wstring& entry : list.entries)
        if (entry.rfind(L"S-1-1-0 ", 0) == 0) return true;
    return false;
}

// The folder carries the protected access list as far as the system keeps one: on Windows
// exactly, under Wine as no right for Everyone.
inline bool CarriesProtectedList(const std::wstring& path) {
    const AccessList list = AccessListOf(path);
    if (!list.read) return false;
    if (RunningUnderWine()) return !GrantsEveryone(list);
    return list.entries == ProtectedFolderEntries() && list.protectedFromParent;
}

}  // namespace folder_links

#include "common/settings/ProgramInstance.h"

#include <aclapi.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <vector>

namespace common {
namespace {

// Owned by the Administrators; only they and the system may open it.
constexpr wchar_t kAdministratorsOnly[] = L"O:BAD:P(A;;GA;;;BA)(A;;GA;;;SY)";

bool SamePath(const std::wstring& a, const std::wstring& b) {
    return !a.empty() && ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// A standard user cannot make the Administrators the owner of what he creates.
bool OwnedByAdministrators(HANDLE object) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const bool ours = owner != nullptr && (::IsWellKnownSid(owner, WinBuiltinAdministratorsSid) ||
                                           ::IsWellKnownSid(owner, WinLocalSystemSid));
    ::LocalFree(descriptor);
    return ours;
}

bool RunsElevated(HANDLE process) {
    HANDLE opened = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &opened)) return false;
    KernelHandle token(opened);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return ::GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated != 0;
}

std::wstring ImagePathOf(HANDLE process) {
    std::vector<wchar_t> buffer(32768);
    DWORD length = static_cast<DWORD>(buffer.size());
    if (!::QueryFullProcessImageNameW(process, 0, buffer.data(), &length)) return {};
    return std::wstring(buffer.data(), length);
}

std::wstring FileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

ProgramName ClaimProgramName(const wchar_t* name) {
    ProgramName result;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kAdministratorsOnly, SDDL_REVISION_1, &descriptor,
                                                                nullptr)) {
        return result;
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    HANDLE mutex = ::CreateMutexW(&attributes, FALSE, name);
    const DWORD error = ::GetLastError();
    ::LocalFree(descriptor);
    if (mutex == nullptr) {
        // Ours grants administrators every access: a name we may not open, or one that names an
        // object of another kind, is someone else's.
        result.claim =
            error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_HANDLE ? NameClaim::kTaken : NameClaim::kFailed;
        return result;
    }
    KernelHandle handle(mutex);
    if (error != ERROR_ALREADY_EXISTS) {
        result.mutex = std::move(handle);
        result.claim = NameClaim::kClaimed;
    } else {
        result.claim = OwnedByAdministrators(handle.get()) ? NameClaim::kHeldByUs : NameClaim::kTaken;
    }
    return result;
}

std::wstring ProcessImagePath(DWORD processId) {
    KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    return process ? ImagePathOf(process.get()) : std::wstring();
}

bool RunsProgramFile(DWORD processId, const std::wstring& imagePath) {
    return SamePath(ProcessImagePath(processId), imagePath);
}

bool IsOurProgram(DWORD processId, const std::wstring& imagePath) {
    KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    return process && SamePath(ImagePathOf(process.get()), imagePath) && RunsElevated(process.get());
}

bool ProgramRuns(const std::wstring& imagePath) {
    // Its "no handle" value is that of a file.
    FileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;
    const std::wstring fileName = FileNameOf(imagePath);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry)) {
        if (SamePath(entry.szExeFile, fileName) && RunsProgramFile(entry.th32ProcessID, imagePath)) {
            return true;
        }
    }
    return false;
}

}  // namespace common

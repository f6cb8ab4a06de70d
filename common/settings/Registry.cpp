#include "common/settings/Registry.h"

#include <cwchar>
#include <vector>

#include "common/settings/SettingSources.h"
#include "common/win32/UniqueHandle.h"

namespace common {
namespace {

// Reads a string value of an open key; false when it is missing or not a string.
bool QueryString(HKEY key, const std::wstring& name, std::wstring& text) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        if (::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
        // REG_EXPAND_SZ text is returned as stored, with its %variables% unexpanded.
        if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
        // One spare character, so a value stored without its terminating zero still ends.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
        // The spare character is kept out of the capacity, so it stays zero: 10 bytes give a
        // buffer of 7 characters and a capacity of 12 bytes.
        DWORD capacity = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
        LONG status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(buffer.data()), &capacity);
        if (status == ERROR_MORE_DATA) continue;  // the value grew between the two calls
        if (status != ERROR_SUCCESS) return false;
        text.assign(buffer.data());  // up to the terminating zero
        return true;
    }
    // A value that outgrew its buffer three times running counts as missing.
    return false;
}

LONG SetString(HKEY root, const std::wstring& subKey, const std::wstring& name, const wchar_t* value) {
    HKEY opened = nullptr;
    LONG status = ::RegOpenKeyExW(root, subKey.c_str(), 0, KEY_ALL_ACCESS, &opened);
    if (status != ERROR_SUCCESS) return status;
    RegKey key(opened);
    // The stored size includes the terminating zero: "Yes" takes (3 + 1) * 2 = 8 bytes.
    DWORD bytes = static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes);
}

std::optional<std::wstring> ReadValue(HKEY root, const std::wstring& subKey, const std::wstring& name) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(root, subKey.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return std::nullopt;
    RegKey key(opened);
    std::wstring text;
    if (!QueryString(key.get(), name, text)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::wstring> RegReadMachineString(const std::wstring& subKey, const std::wstring& name) {
    return ReadValue(HKEY_LOCAL_MACHINE, subKey, name);
}

std::wstring RegReadString(const std::wstring& subKey, const std::wstring& name, const std::wstring& fallback) {
    HKEY created = nullptr;
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ,
                          nullptr, &created, nullptr) == ERROR_SUCCESS) {
        ::RegCloseKey(created);
    }
    if (std::optional<std::wstring> machine = RegReadMachineString(subKey, name)) return *machine;
    if (SourceOf(name) != SettingSource::kMachineThenUser) return fallback;
    return ReadValue(HKEY_CURRENT_USER, subKey, name).value_or(fallback);
}

LONG RegWriteString(HKEY root, const std::wstring& subKey, const std::wstring& name, const wchar_t* value) {
    if (value == nullptr) return ERROR_INVALID_PARAMETER;
    // The first error code is dropped; on a double failure the caller gets the one from the user's
    // key.
    if (SetString(root, subKey, name, value) == ERROR_SUCCESS) return ERROR_SUCCESS;
    return SetString(HKEY_CURRENT_USER, subKey, name, value);
}

}  // namespace common

#pragma once
// String values of a registry key: machine-wide under HKEY_LOCAL_MACHINE, with the same key
// under HKEY_CURRENT_USER as the fallback for the values SettingSources.h lets a user keep.

#include <windows.h>

#include <optional>
#include <string>

namespace common {

// The value from `subKey` under HKEY_LOCAL_MACHINE (the key is created there first when
// missing), else, for a per-user value (SourceOf), from the same key under HKEY_CURRENT_USER,
// else `fallback`. Never fails.
std::wstring RegReadString(const std::wstring& subKey, const std::wstring& name, const std::wstring& fallback);

// The string value of `subKey` under HKEY_LOCAL_MACHINE alone, for what only an administrator
// may set (a per-user value could be written by any program of the user); nothing when missing.
std::optional<std::wstring> RegReadMachineString(const std::wstring& subKey, const std::wstring& name);

// Writes a REG_SZ value under `root`; when that fails, under the existing key of the same name
// under HKEY_CURRENT_USER (never created there). 0 on success, otherwise the system's error
// code; ERROR_INVALID_PARAMETER (87) when `value` is null.
LONG RegWriteString(HKEY root, const std::wstring& subKey, const std::wstring& name, const wchar_t* value);

}  // namespace common

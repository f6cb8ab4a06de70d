/*
 * Deletes a machine-wide value of the system Fonts key, on request only after checking which file
 * its data names. A failure at any step ends the deletion without a report to the caller.
 */
#include "FontsKeyValues.h"

#include <windows.h>

#include "winkit/Handles.h"

const wchar_t* SystemFontsKeyPath() {
    const bool olderFamily = (::GetVersion() & 0x80000000u) != 0;
    return olderFamily ? L"software\\Microsoft\\Windows\\CurrentVersion\\fonts"
                       : L"software\\Microsoft\\Windows NT\\CurrentVersion\\fonts";
}

bool FontsValueNamesFile(const std::wstring& data, const std::wstring& fileName) {
    if (fileName.empty()) return false;
    // The part after the last separator is compared ordinally, so "C:\Fonts\A.ttf" matches "a.TTF"
    // but not "BA.ttf". Data without a separator is compared whole.
    const std::size_t slash = data.find_last_of(L"\\/");
    const std::wstring named = slash == std::wstring::npos ? data : data.substr(slash + 1);
    return ::CompareStringOrdinal(named.c_str(), static_cast<int>(named.size()), fileName.c_str(),
                                  static_cast<int>(fileName.size()), TRUE) == CSTR_EQUAL;
}

void DeleteFontsKeyValue(const std::wstring& valueName, const std::wstring& fileName) {
    if (valueName.empty()) return;
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, SystemFontsKeyPath(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &opened) !=
        ERROR_SUCCESS) {
        return;
    }
    winkit::RegKey key(opened);
    if (!fileName.empty()) {
        wchar_t data[1024] = {};
        DWORD size = sizeof data - sizeof(wchar_t);
        // Data that is no string or does not fit the buffer fails the read, and the value stays.
        // RRF_NOEXPAND keeps environment variables as written, which is enough for comparing the
        // file name.
        if (::RegGetValueW(key.get(), nullptr, valueName.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                           nullptr, data, &size) != ERROR_SUCCESS ||
            !FontsValueNamesFile(data, fileName)) {
            return;
        }
    }
    ::RegDeleteValueW(key.get(), valueName.c_str());
}

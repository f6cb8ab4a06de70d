#include "Glyphard/autostart/RunKeyEntry.h"

#include <windows.h>

#include "common/settings/Registry.h"
#include "common/log/Log.h"

using common::RegWriteString;
using common::WriteLog;

namespace glyphard {
namespace {

// ERROR_SUCCESS also when the key or the value does not exist.
LONG DeleteRunValue(HKEY root) {
    HKEY opened = nullptr;
    LONG status = ::RegOpenKeyExW(root, kRunKey, 0, KEY_SET_VALUE, &opened);
    if (status == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS) return status;
    status = ::RegDeleteValueW(opened, kRunValueName);
    ::RegCloseKey(opened);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

}  // namespace

std::wstring RunCommandFor(std::wstring_view programPath) {
    return L"\"" + std::wstring(programPath) + L"\"";
}

bool SetRunKey(bool on, const std::wstring& programPath) {
    LONG status = ERROR_SUCCESS;
    if (on) {
        const std::wstring command = RunCommandFor(programPath);
        status = RegWriteString(HKEY_LOCAL_MACHINE, kRunKey, kRunValueName, command.c_str());
    } else {
        const LONG machine = DeleteRunValue(HKEY_LOCAL_MACHINE);
        const LONG user = DeleteRunValue(HKEY_CURRENT_USER);
        status = machine != ERROR_SUCCESS ? machine : user;
    }
    if (status != ERROR_SUCCESS) {
        WriteLog(L"[CConfigDlg::AddTask] RegSetValueEx : AddTask %d Fail", on ? 1 : 0);
        return false;
    }
    return true;
}

}  // namespace glyphard

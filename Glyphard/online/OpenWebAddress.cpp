/*
 * Tests the address before handing it to the shell and reports the outcome as true or false.
 */
#include "OpenWebAddress.h"

#include <shellapi.h>

#include "log/Log.h"
#include "net/WebAddress.h"

using common::IsWebAddress;
using common::WriteLog;

namespace glyphard::online {

bool OpenWebAddress(HWND owner, const std::wstring& address) {
    if (!IsWebAddress(address)) {
        WriteLog(L"[OpenWebAddress] not an http or https address; not opened : %ls", address.c_str());
        return false;
    }
    // The returned handle is really a number: above 32 means success, lower values are error
    // codes.
    return reinterpret_cast<INT_PTR>(::ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

}  // namespace glyphard::online

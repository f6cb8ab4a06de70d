#include "Glyphard/online/OpenWebAddress.h"

#include "common/log/Log.h"
#include "common/net/WebAddress.h"
#include "winkit/DesktopShellOpen.h"

using common::IsWebAddress;
using common::WriteLog;

namespace glyphard::online {

bool OpenWebAddress(HWND, const std::wstring& address) {
    if (!IsWebAddress(address)) {
        WriteLog(L"[OpenWebAddress] not an http or https address; not opened : %ls", address.c_str());
        return false;
    }
    // The browser runs with the user's rights, not the program's: the desktop's shell starts it.
    if (winkit::OpenThroughDesktopShell(address)) return true;
    WriteLog(L"[OpenWebAddress] the desktop's shell did not open it : %ls", address.c_str());
    return false;
}

}  // namespace glyphard::online

#pragma once
// Opening a web page in the user's browser. Only http and https addresses reach the shell: the
// program runs with administrator rights, and the shell would start a program or open a file
// named by any other value.

#include <windows.h>

#include <string>

namespace glyphard::online {

// False, with a log line, for anything but a web address, and when the desktop's own shell
// cannot open it: the browser is never started with the program's rights.
bool OpenWebAddress(HWND owner, const std::wstring& address);

}  // namespace glyphard::online

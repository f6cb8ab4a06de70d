#pragma once
// Opening a web address as the user would: the desktop's own shell process starts the user's
// browser, so it runs with the user's rights even while this program runs elevated (a browser
// started by the program itself would inherit its administrator rights).

#include <string>

namespace winkit {

// False, and nothing started, when the address is not http or https, or when the desktop's
// shell cannot be asked (no shell running, another desktop): the program never falls back to
// starting a browser with its own rights.
bool OpenThroughDesktopShell(const std::wstring& address);

}  // namespace winkit

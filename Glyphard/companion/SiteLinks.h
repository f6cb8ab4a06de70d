#pragma once
// The main window's link buttons: 1103 (the companion's page) and 1120-1123 (the maker's other
// sites), each opening its fixed address in the user's browser.

#include <windows.h>

namespace glyphard {

// The address of a link button, or null when `id` is none.
const wchar_t* SiteLinkAddress(UINT id);

}  // namespace glyphard

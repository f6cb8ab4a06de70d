/*
 * Judges a name by its characters alone, without touching the file system.
 */
#include "SafeFileName.h"

namespace common {

bool IsBareFileName(std::wstring_view name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    // NUL needs its own search, because the separator literal is read as ending at its first NUL.
    return name.find_first_of(L"\\/:") == std::wstring_view::npos && name.find(L'\0') == std::wstring_view::npos;
}

}  // namespace common

#include "common/settings/ModulePath.h"

#include <windows.h>

#include <vector>

namespace common {

std::wstring ProgramFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means a truncated path, so the buffer doubles, 260 to
        // 520.
        if (length < buffer.size()) {
            std::wstring path(buffer.data(), length);
            std::size_t slash = path.rfind(L'\\');
            return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
        }
        if (buffer.size() >= 32768) return {};  // longer than any path the system allows
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace common

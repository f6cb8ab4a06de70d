#include "GlyphardDll/fonts/Win32FontFile.h"

#include <algorithm>

Win32FontFile::Win32FontFile(const char* path)
    : file_(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr)) {
    LARGE_INTEGER size{};
    if (file_ && ::GetFileSizeEx(file_.get(), &size) && size.QuadPart >= 0) {
        size_ = static_cast<std::uint64_t>(size.QuadPart);
    } else {
        file_.reset();
    }
}

bool Win32FontFile::ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t count) {
    if (!file_ || offset > size_ || count > size_ - offset) return false;
    while (count > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        DWORD read = 0;
        if (!::ReadFile(file_.get(), into, wanted, &read, &at) || read == 0) return false;
        offset += read;
        into += read;
        count -= read;
    }
    return true;
}

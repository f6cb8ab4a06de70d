#include "common/trust/FileVersionOfHandle.h"

#include "common/win32/UniqueHandle.h"

namespace common::trust {

std::optional<FileVersion> FileVersionOfHandle(HANDLE file) {
    const ReadFileBytes read = [file](std::uint64_t offset, std::size_t size) {
        std::string bytes(size, '\0');
        OVERLAPPED at{};  // positioned reads: the handle's own position is left alone
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (size > MAXDWORD || !::ReadFile(file, bytes.data(), static_cast<DWORD>(size), &got, &at)) got = 0;
        bytes.resize(got);
        return bytes;
    };
    return ReadFileVersion(read);
}

std::optional<FileVersion> FileVersionAt(const std::wstring& path) {
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    return FileVersionOfHandle(file.get());
}

}  // namespace common::trust

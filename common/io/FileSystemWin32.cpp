// Whole-file reads and atomic writes with the Win32 file API.
#include "io/FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "io/TemporarySibling.h"
#include "io/WriteLoop.h"

namespace common {

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close() {
        if (!IsOpen()) return true;
        const BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed != FALSE;
    }

private:
    HANDLE handle_;
};

// Removes the temporary file unless the write reached its end.
class TemporaryFile {
public:
    explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
    ~TemporaryFile() {
        if (!kept_) DeleteFileW(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::wstring& Path() const { return path_; }
    void Keep() { kept_ = true; }

private:
    std::wstring path_;
    bool kept_ = false;
};

constexpr std::size_t kLargestTransfer = 1u << 30;

}  // namespace

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    // Another program (the shared library) may hold the document open for writing; sharing
    // delete lets an atomic replacement go ahead while it is being read.
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return false;
    if (static_cast<std::uint64_t>(size.QuadPart) > bytes.max_size()) return false;
    try {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (...) {
        return false;
    }
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const std::size_t wanted = std::min(bytes.size() - filled, kLargestTransfer);
        DWORD read = 0;
        if (!ReadFile(file.Get(), bytes.data() + filled, static_cast<DWORD>(wanted), &read, nullptr)) {
            bytes.clear();
            return false;
        }
        if (read == 0) break;  // the file shrank since its size was taken
        filled += read;
    }
    bytes.resize(filled);
    return true;
}

bool WriteFileAtomic(const std::wstring& path, std::string_view bytes) {
    TemporaryFile temporary(TemporarySiblingPath(path, GetCurrentProcessId()));
    {
        FileHandle file(CreateFileW(temporary.Path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOpen()) {
            temporary.Keep();  // not ours: someone else's file of that name
            return false;
        }
        const bool written = WriteAllBytes(bytes, kLargestTransfer, [&](const char* data, std::size_t count) {
            DWORD done = 0;
            if (!WriteFile(file.Get(), data, static_cast<DWORD>(count), &done, nullptr)) return std::size_t{0};
            return static_cast<std::size_t>(done);
        });
        if (!written || !FlushFileBuffers(file.Get()) || !file.Close()) return false;
    }
    if (!MoveFileExW(temporary.Path().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    temporary.Keep();
    return true;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DeleteFileAt(const std::wstring& path) { return DeleteFileW(path.c_str()) != FALSE; }

}  // namespace common

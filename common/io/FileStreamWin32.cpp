// Offset reads and committed piece-wise writes with the Win32 file API.
#include "common/io/FileStream.h"

#include <windows.h>

#include <algorithm>

#include "common/io/TemporarySibling.h"
#include "common/io/WriteLoop.h"

namespace common {

namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
// Maps the Win32 failure value to -1, the header's mark for a closed file.
std::intptr_t FromHandle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
}

// 1 GiB fits a DWORD, so the casts of byte counts below lose nothing.
constexpr std::size_t kLargestTransfer = 1u << 30;

}  // namespace

FileReader::~FileReader() { Close(); }

bool FileReader::Open(const std::wstring& path) {
    Close();
    // Without FILE_SHARE_WRITE the open fails while a writer has the file open, and no new writer
    // can open it until Close, which keeps size_ valid. Delete sharing still lets the file be
    // renamed or replaced.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) {
        ::CloseHandle(file);
        return false;
    }
    handle_ = FromHandle(file);
    size_ = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

void FileReader::Close() {
    if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
    handle_ = -1;
    size_ = 0;
}

bool FileReader::ReadAt(std::uint64_t offset, void* buffer, std::size_t length) {
    // The subtraction runs only once offset <= size_ holds, so it cannot wrap, whereas offset +
    // length could.
    if (handle_ == -1 || offset > size_ || length > size_ - offset) return false;
    auto* out = static_cast<char*>(buffer);
    while (length > 0) {
        // On a handle opened for synchronous use, OVERLAPPED just supplies the start position,
        // split into two 32-bit halves: 5 GiB is 0x140000000, so Offset is 0x40000000 and
        // OffsetHigh is 1.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD wanted = static_cast<DWORD>(std::min(length, kLargestTransfer));
        DWORD read = 0;
        if (!ReadFile(AsHandle(handle_), out, wanted, &read, &at) || read == 0) return false;
        out += read;
        offset += read;
        length -= read;
    }
    return true;
}

bool AtomicFileWriter::Open(const std::wstring& path) {
    // Removes what an earlier, uncommitted Open left behind.
    Abort();
    target_ = path;
    temporary_ = TemporarySiblingPath(path, GetCurrentProcessId());
    // CREATE_NEW fails on an existing name, so another writer's file is left alone. Share mode 0
    // keeps other programs out until the handle is closed.
    HANDLE file = CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        temporary_.clear();  // not ours to remove
        return false;
    }
    handle_ = FromHandle(file);
    written_ = 0;
    return true;
}

// A failed piece may be partly in the temporary file and is not counted in written_. The caller
// must not go on to Commit, which does not check for it.
bool AtomicFileWriter::Write(const void* data, std::size_t length) {
    if (handle_ == -1) return false;
    std::string_view bytes(static_cast<const char*>(data), length);
    const bool ok = WriteAllBytes(bytes, kLargestTransfer, [&](const char* piece, std::size_t count) {
        DWORD done = 0;
        if (!WriteFile(AsHandle(handle_), piece, static_cast<DWORD>(count), &done, nullptr)) return std::size_t{0};
        return static_cast<std::size_t>(done);
    }, written_);
    if (ok) written_ += length;
    return ok;
}

bool AtomicFileWriter::Commit() {
    if (handle_ == -1) return false;
    const bool flushed = FlushFileBuffers(AsHandle(handle_)) != FALSE;
    // The handle has to be closed before the move: it was opened without delete sharing, so
    // Windows would refuse to rename the file.
    const bool closed = ::CloseHandle(AsHandle(handle_)) != FALSE;
    handle_ = -1;
    if (!flushed || !closed ||
        !MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Abort();
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFileWriter::CloseHandle() {
    // The leading :: selects the Win32 function; without it the name would find this member.
    if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
    handle_ = -1;
}

// Closes first, because DeleteFileW fails while the handle without delete sharing is open. Calling
// it again does nothing, so Open, a failed Commit and the destructor can all use it.
void AtomicFileWriter::Abort() {
    CloseHandle();
    if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
    temporary_.clear();
}

}  // namespace common

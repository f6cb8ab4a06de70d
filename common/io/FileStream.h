#pragma once
// Files too large to hold whole: reading at offsets, and writing in pieces into a sibling
// temporary file that replaces the target only when the writer commits. Paths are in the
// program's form, as for FileSystem.h.

#include <cstddef>
#include <cstdint>
#include <string>

namespace common {

class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool Open(const std::wstring& path);
    void Close();
    std::uint64_t Size() const { return size_; }
    // Reads exactly `length` bytes at `offset`; false when the file holds fewer.
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length);

private:
    std::intptr_t handle_ = -1;
    std::uint64_t size_ = 0;
};

// Nothing of a write that is not committed reaches the target: an abandoned writer (a failed
// check, a stopped loop) removes its temporary file, and the previous target stays.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter() { Abort(); }
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::wstring& path);
    bool Write(const void* data, std::size_t length);
    // Flushes, closes and moves the temporary file over the target.
    bool Commit();
    void Abort();

private:
    void CloseHandle();

    std::intptr_t handle_ = -1;
    std::wstring target_;
    std::wstring temporary_;
    std::size_t written_ = 0;
};

}  // namespace common

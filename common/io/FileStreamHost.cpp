// Offset reads and committed piece-wise writes with POSIX calls.
#include "common/io/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/io/TemporarySibling.h"
#include "common/io/WriteLoop.h"
#include "common/text/TextConversion.h"

namespace common {

namespace {

std::string HostPath(const std::wstring& path) {
    std::wstring mapped = path;
    std::replace(mapped.begin(), mapped.end(), L'\\', L'/');
    return WideToUtf8(mapped);
}

// 1 GiB, which fits ssize_t even where that has 32 bits; the loops carry on with the rest.
constexpr std::size_t kLargestTransfer = 1u << 30;

}  // namespace

FileReader::~FileReader() { Close(); }

// A reader can be reused: the previous file is closed first, and after a failure the reader is
// closed with size 0.
bool FileReader::Open(const std::wstring& path) {
    Close();
    const int file = open(HostPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    struct stat status {};
    // Checks the opened descriptor and not the path, so the answer belongs to the very file that
    // will be read. Directories, pipes and devices are refused, since their size says nothing
    // about readable bytes.
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        close(file);
        return false;
    }
    handle_ = file;
    size_ = static_cast<std::uint64_t>(status.st_size);
    return true;
}

void FileReader::Close() {
    if (handle_ != -1) close(static_cast<int>(handle_));
    handle_ = -1;
    size_ = 0;
}

bool FileReader::ReadAt(std::uint64_t offset, void* buffer, std::size_t length) {
    // Subtracting after the offset check cannot wrap, as offset + length could. With size 100 and
    // offset 90, a length of 20 exceeds the remaining 10 and is refused.
    if (handle_ == -1 || offset > size_ || length > size_ - offset) return false;
    auto* out = static_cast<char*>(buffer);
    while (length > 0) {
        const ssize_t read =
            pread(static_cast<int>(handle_), out, std::min(length, kLargestTransfer), static_cast<off_t>(offset));
        if (read < 0 && errno == EINTR) continue;
        // Zero means the file has shrunk since Open. The buffer may already be partly filled when
        // this returns false.
        if (read <= 0) return false;
        out += read;
        offset += static_cast<std::uint64_t>(read);
        length -= static_cast<std::size_t>(read);
    }
    return true;
}

bool AtomicFileWriter::Open(const std::wstring& path) {
    // Drops an uncommitted write of an earlier Open, including its temporary file.
    Abort();
    target_ = path;
    temporary_ = TemporarySiblingPath(path, static_cast<unsigned long>(getpid()));
    // O_EXCL makes the open fail if the name exists, so a file of another writer is neither
    // overwritten nor, later, removed.
    const int file = open(HostPath(temporary_).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0) {
        temporary_.clear();  // not ours to remove
        return false;
    }
    handle_ = file;
    written_ = 0;
    return true;
}

// After false the temporary file may hold part of the piece. The caller must then stop, because
// Commit does not look at earlier results.
bool AtomicFileWriter::Write(const void* data, std::size_t length) {
    if (handle_ == -1) return false;
    std::string_view bytes(static_cast<const char*>(data), length);
    const bool ok = WriteAllBytes(bytes, kLargestTransfer, [&](const char* piece, std::size_t count) {
        for (;;) {
            const ssize_t done = write(static_cast<int>(handle_), piece, count);
            if (done < 0 && errno == EINTR) continue;
            // Zero is how WriteAllBytes learns of a failure.
            return done > 0 ? static_cast<std::size_t>(done) : std::size_t{0};
        }
    }, written_);
    if (ok) written_ += length;
    return ok;
}

bool AtomicFileWriter::Commit() {
    if (handle_ == -1) return false;
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on incomplete contents. close is checked too, since some file systems report write errors
    // only there.
    const bool flushed = fsync(static_cast<int>(handle_)) == 0;
    const bool closed = close(static_cast<int>(handle_)) == 0;
    // Reset before Abort can run, so that the descriptor is not closed twice.
    handle_ = -1;
    if (!flushed || !closed || rename(HostPath(temporary_).c_str(), HostPath(target_).c_str()) != 0) {
        Abort();
        return false;
    }
    // The temporary name no longer exists; clearing it keeps the destructor's Abort from unlinking
    // anything.
    temporary_.clear();
    return true;
}

void AtomicFileWriter::CloseHandle() {
    if (handle_ != -1) close(static_cast<int>(handle_));
    handle_ = -1;
}

void AtomicFileWriter::Abort() {
    CloseHandle();
    if (!temporary_.empty()) unlink(HostPath(temporary_).c_str());
    temporary_.clear();
}

}  // namespace common

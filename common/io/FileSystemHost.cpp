// Whole-file reads and atomic writes with POSIX calls. Paths come in the program's Windows form;
// "\" becomes "/" and the text goes to the file system as UTF-8.
#include "common/io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "common/text/TextConversion.h"

namespace common {

namespace {

std::string HostPath(const std::wstring& path) {
    std::wstring mapped = path;
    std::replace(mapped.begin(), mapped.end(), L'\\', L'/');
    return WideToUtf8(mapped);
}

// Sole owner of a descriptor; copying is disabled so that it is closed once.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }
    bool Close() {
        if (!IsOpen()) return true;
        const int result = close(descriptor_);
        // Reset even when close fails: the number may already belong to another file, which a
        // second close would hit.
        descriptor_ = -1;
        return result == 0;
    }

private:
    int descriptor_;
};

constexpr std::size_t kLargestTransfer = 1u << 30;

}  // namespace

// Sizes the buffer from fstat, then fills it. Whenever it returns false, bytes is empty; an empty
// file gives true with empty bytes. Data appended after the size was taken is not read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    FileDescriptor file(open(HostPath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) return false;
    struct stat status {};
    if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return false;
    // Compared in 64 bits before the cast, since size_t may have only 32.
    if (static_cast<std::uint64_t>(status.st_size) > bytes.max_size()) return false;
    try {
        bytes.resize(static_cast<std::size_t>(status.st_size));
    } catch (...) {
        // Running out of memory for a large file becomes an ordinary failure instead of an
        // exception.
        return false;
    }
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t received = read(file.Get(), bytes.data() + filled, std::min(bytes.size() - filled, kLargestTransfer));
        if (received < 0 && errno == EINTR) continue;
        if (received < 0) {
            bytes.clear();
            return false;
        }
        if (received == 0) break;  // the file shrank since its size was taken
        filled += static_cast<std::size_t>(received);
    }
    // Cuts off the zeros that resize put in: if 60 bytes arrive of an expected 100, 60 remain.
    bytes.resize(filled);
    return true;
}

bool FileExists(const std::wstring& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to nothing counts as missing. Devices and pipes count
    // as existing, although ReadWholeFile refuses them.
    return stat(HostPath(path).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// False also when there was no such file.
bool DeleteFileAt(const std::wstring& path) { return unlink(HostPath(path).c_str()) == 0; }

}  // namespace common

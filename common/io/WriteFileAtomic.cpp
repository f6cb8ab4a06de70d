#include "common/io/FileStream.h"
#include "common/io/FileSystem.h"

namespace common {

// The whole-buffer form of the piece-wise writer, so that both keep one rule for the temporary
// file, the flush and the replace.
bool WriteFileAtomic(const std::wstring& path, std::string_view bytes) {
    AtomicFileWriter file;
    return file.Open(path) && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

}  // namespace common

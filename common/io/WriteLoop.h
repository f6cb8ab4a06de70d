#pragma once
// The write loop both platform implementations share, with the test fault applied.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace common {

// Bytes a file may receive before the test fault stops it; SIZE_MAX when no fault is set.
std::size_t WriteFaultLimit();

// `writeSome(data, count)` writes at most `count` bytes and returns how many, or 0 on failure.
// `alreadyWritten`: bytes the file received before these, so that the fault counts per file.
template <typename WriteSome>
bool WriteAllBytes(std::string_view bytes, std::size_t largestWrite, WriteSome writeSome, std::size_t alreadyWritten = 0) {
    const std::size_t fileLimit = WriteFaultLimit();
    const std::size_t limit = fileLimit > alreadyWritten ? fileLimit - alreadyWritten : 0;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        if (offset >= limit) return false;
        const std::size_t count = std::min({bytes.size() - offset, largestWrite, limit - offset});
        const std::size_t written = writeSome(bytes.data() + offset, count);
        if (written == 0) return false;
        offset += written;
    }
    return true;
}

}  // namespace common

#include "common/io/TemporarySibling.h"

#include <atomic>

namespace common {

std::wstring TemporarySiblingPath(const std::wstring& path, unsigned long processId) {
    static std::atomic<unsigned long> counter{0};
    return path + L"." + std::to_wstring(processId) + L"-" + std::to_wstring(++counter) + L".tmp";
}

}  // namespace common

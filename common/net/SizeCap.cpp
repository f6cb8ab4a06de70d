#include "common/net/SizeCap.h"

namespace common {

std::uint64_t MebibyteSetting(std::wstring_view megabytes, std::uint64_t fallback) {
    constexpr std::uint64_t kLargest = 1ull << 20;  // MiB, so the product stays far from overflow
    std::uint64_t value = 0;
    for (wchar_t c : megabytes) {
        if (c < L'0' || c > L'9' || value > kLargest) return fallback;
        value = value * 10 + static_cast<std::uint64_t>(c - L'0');
    }
    if (value == 0 || value > kLargest) return fallback;
    return value << 20;
}

}  // namespace common

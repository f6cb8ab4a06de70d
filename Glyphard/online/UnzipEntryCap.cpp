#include "UnzipEntryCap.h"

#include "AppFileNames.h"
#include "Registry.h"
#include "unzip/ZipArchive.h"

std::uint64_t UnzipEntryCapFromSetting(std::wstring_view megabytes) {
    constexpr std::uint64_t kLargest = 1ull << 20;  // MiB, so the product stays far from overflow
    std::uint64_t value = 0;
    for (wchar_t c : megabytes) {
        if (c < L'0' || c > L'9' || value > kLargest) return kDefaultEntrySizeCap;
        value = value * 10 + static_cast<std::uint64_t>(c - L'0');
    }
    if (value == 0 || value > kLargest) return kDefaultEntrySizeCap;
    return value << 20;
}

std::uint64_t ReadUnzipEntryCap() {
    return UnzipEntryCapFromSetting(glyphard::RegReadString(glyphard::kRegistryKey, kUnzipEntryLimitValue, L""));
}

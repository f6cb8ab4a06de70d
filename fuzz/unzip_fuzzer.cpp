// The zip container reader on arbitrary bytes: it must not crash, and what it delivers must
// stay within the entry's declared size and the cap, under a name that stays in its folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/io/SafeFileName.h"
#include "unzip/MemoryZipSource.h"
#include "unzip/ZipArchive.h"

using common::IsBareFileName;

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryZipSource source(std::string(reinterpret_cast<const char*>(data), size));
    ZipArchive archive;
    constexpr std::uint64_t kCap = 1u << 20;
    archive.SetEntrySizeCap(kCap);
    if (archive.Open(source) != ZipStatus::Ok) return 0;
    for (std::size_t i = 0; i < archive.EntryCount() && i < 64; ++i) {
        const ZipEntryInfo* entry = archive.Entry(i);
        Check(entry->name.empty() || IsBareFileName(entry->name));
        std::uint64_t delivered = 0;
        const ZipStatus status = archive.Extract(i, [&](const std::uint8_t*, std::size_t length) {
            delivered += length;
            return true;
        });
        Check(delivered <= entry->size && delivered <= kCap);
        if (status == ZipStatus::Ok) Check(delivered == entry->size);
    }
    return 0;
}

#include "UnzipEntryCap.h"

#include "AppFileNames.h"
#include "Registry.h"
#include "net/SizeCap.h"
#include "unzip/ZipArchive.h"

std::uint64_t UnzipEntryCapFromSetting(std::wstring_view megabytes) {
    return MebibyteSetting(megabytes, kDefaultEntrySizeCap);
}

std::uint64_t ReadUnzipEntryCap() {
    return UnzipEntryCapFromSetting(glyphard::RegReadString(glyphard::kRegistryKey, kUnzipEntryLimitValue, L""));
}

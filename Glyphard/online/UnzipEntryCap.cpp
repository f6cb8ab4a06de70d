/*
 * Turns registry text into the entry cap in two steps: one function reads the value, the other
 * converts it with kDefaultEntrySizeCap as the fallback and needs no registry.
 */
#include "UnzipEntryCap.h"

#include "AppFileNames.h"
#include "Registry.h"
#include "net/SizeCap.h"
#include "unzip/ZipArchive.h"

using common::MebibyteSetting;
using common::RegReadString;
using common::kRegistryKey;

namespace glyphard::online {

std::uint64_t UnzipEntryCapFromSetting(std::wstring_view megabytes) {
    return MebibyteSetting(megabytes, kDefaultEntrySizeCap);
}

std::uint64_t ReadUnzipEntryCap() {
    return UnzipEntryCapFromSetting(common::RegReadString(common::kRegistryKey, kUnzipEntryLimitValue, L""));
}

}  // namespace glyphard::online

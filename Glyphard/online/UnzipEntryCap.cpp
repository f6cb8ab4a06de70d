/*
 * Obtains the size cap for one archive entry, with the conversion of the text kept apart from the
 * registry read.
 */
#include "Glyphard/online/UnzipEntryCap.h"

#include "common/settings/AppFileNames.h"
#include "common/settings/Registry.h"
#include "common/net/SizeCap.h"
#include "unzip/ZipArchive.h"

using common::MebibyteSetting;
using common::RegReadString;
using common::kRegistryKey;

namespace glyphard::online {

// kDefaultEntrySizeCap is the fallback handed to the conversion, in bytes.
std::uint64_t UnzipEntryCapFromSetting(std::wstring_view megabytes) {
    return MebibyteSetting(megabytes, kDefaultEntrySizeCap);
}

std::uint64_t ReadUnzipEntryCap() {
    return UnzipEntryCapFromSetting(common::RegReadString(common::kRegistryKey, kUnzipEntryLimitValue, L""));
}

}  // namespace glyphard::online

#include "UpdateFileLimit.h"

#include "AppFileNames.h"
#include "Registry.h"
#include "SettingDefaults.h"
#include "SettingNames.h"
#include "net/SizeCap.h"

using common::MebibyteSetting;
using common::RegReadMachineString;
using common::kDefaultUpdateFileCap;
using common::kRegistryKey;
using common::kUpdateFileLimitValue;

namespace glyphard::updater {

std::uint64_t ReadUpdateFileCap() {
    return MebibyteSetting(RegReadMachineString(kRegistryKey, kUpdateFileLimitValue).value_or(L""),
                           kDefaultUpdateFileCap);
}

}  // namespace glyphard::updater

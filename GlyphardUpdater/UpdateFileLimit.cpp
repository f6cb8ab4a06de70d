#include "GlyphardUpdater/UpdateFileLimit.h"

#include "common/settings/AppFileNames.h"
#include "common/settings/Registry.h"
#include "common/settings/SettingDefaults.h"
#include "common/settings/SettingNames.h"
#include "common/net/SizeCap.h"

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

#include "common/trust/PinnedPublishers.h"

#include <optional>
#include <string>

#include "common/settings/AppFileNames.h"
#include "common/settings/Registry.h"
#include "common/settings/SettingNames.h"

namespace common::trust {

PublisherPins LoadPinnedPublishers() {
    // The machine's value only: a per-user value would let any program of the user pin itself.
    const std::optional<std::wstring> machine = RegReadMachineString(kRegistryKey, kTrustedPublisherValue);
    return ParsePublisherPins(machine ? *machine : std::wstring(GH_TRUSTED_PUBLISHER));
}

}  // namespace common::trust

#pragma once
// The publishers this machine trusts for downloaded program files: the HKEY_LOCAL_MACHINE value
// "TrustedPublisher" of the program's key when it exists (only an administrator can set it),
// otherwise the list the build was made with (GH_TRUSTED_PUBLISHER, empty by default: then no
// downloaded program file is accepted).

#include "common/trust/PublisherPins.h"

namespace common::trust {

PublisherPins LoadPinnedPublishers();

}  // namespace common::trust

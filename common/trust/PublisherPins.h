#pragma once
// The pinned publishers: SHA-256 thumbprints of the signer certificates whose signatures are
// accepted. Written as 64 hexadecimal digits in either case, several separated by ";", blanks
// ignored (as in the machine's "TrustedPublisher" value and the build's GH_TRUSTED_PUBLISHER).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common::trust {

using Thumbprint = std::array<std::uint8_t, 32>;

struct PublisherPins {
    std::vector<Thumbprint> thumbprints;
    std::size_t rejected = 0;  // items that were not 64 hexadecimal digits (skipped)

    bool Contains(const Thumbprint& thumbprint) const;
};

PublisherPins ParsePublisherPins(std::wstring_view text);

// 64 lower-case hexadecimal digits.
std::wstring ThumbprintHex(const Thumbprint& thumbprint);

}  // namespace common::trust

#pragma once
// The addresses the updater works with, formed from the three values of the program's key that
// it reads (the same values and defaults as the main program's), and the manifest address both
// programs request.

#include <string>
#include <string_view>

namespace common::update {

struct UpdaterAddresses {
    std::wstring serviceRoot;  // GlyphardURL: release files are "%s/update2/..." of it
    std::wstring manifestUrl;  // ManifestAddress of UpdateURL and UpdatePermission
};

// A value that is not a web address (net/WebAddress.h) falls back to its default.
UpdaterAddresses FormUpdaterAddresses(std::wstring glyphardUrl, std::wstring updateUrl,
                                      const std::wstring& permission);

// "%s?permission=%s" of the update address and the channel. The channel travels as one
// percent-encoded query value: a stored "&" or "#" cannot add parameters or cut the address,
// and a plain channel name ("all", "build") goes out unchanged.
std::wstring ManifestAddress(std::wstring_view updateUrl, std::wstring_view channel);

}  // namespace common::update

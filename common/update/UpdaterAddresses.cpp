/*
 * Forms the service root and the manifest address, each checked against its default first; the
 * permission query is added after that check, so a default address carries it too.
 */
#include "UpdaterAddresses.h"

#include "SettingDefaults.h"
#include "SettingNames.h"
#include "net/WebAddress.h"

namespace common::update {

UpdaterAddresses FormUpdaterAddresses(std::wstring glyphardUrl, std::wstring updateUrl,
                                      const std::wstring& permission) {
    return UpdaterAddresses{WebAddressOr(glyphardUrl, kDefaultGlyphardURL, kGlyphardURLValue),
                            WebAddressOr(updateUrl, kDefaultUpdateURL, kUpdateURLValue) + L"?permission=" + permission};
}

}  // namespace common::update

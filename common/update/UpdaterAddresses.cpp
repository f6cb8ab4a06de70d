#include "common/update/UpdaterAddresses.h"

#include "common/settings/SettingDefaults.h"
#include "common/settings/SettingNames.h"
#include "common/net/WebAddress.h"
#include "common/text/UrlText.h"

namespace common::update {

UpdaterAddresses FormUpdaterAddresses(std::wstring glyphardUrl, std::wstring updateUrl,
                                      const std::wstring& permission) {
    return UpdaterAddresses{WebAddressOr(glyphardUrl, kDefaultGlyphardURL, kGlyphardURLValue),
                            ManifestAddress(WebAddressOr(updateUrl, kDefaultUpdateURL, kUpdateURLValue), permission)};
}

std::wstring ManifestAddress(std::wstring_view updateUrl, std::wstring_view channel) {
    std::wstring address(updateUrl);
    address += L"?permission=";
    address += PercentEncodeSegment(channel);
    return address;
}

}  // namespace common::update

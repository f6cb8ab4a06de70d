#include "UpdaterAddresses.h"

#include "SettingDefaults.h"
#include "SettingNames.h"
#include "net/WebAddress.h"
#include "text/UrlText.h"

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

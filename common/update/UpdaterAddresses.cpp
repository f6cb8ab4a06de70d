#include "UpdaterAddresses.h"

#include "SettingDefaults.h"

namespace glyphard::update {
namespace {

bool StartsWithIgnoringCase(std::wstring_view text, std::wstring_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != start[i]) return false;
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::wstring_view text) {
    return StartsWithIgnoringCase(text, L"http://") || StartsWithIgnoringCase(text, L"https://");
}

UpdaterAddresses FormUpdaterAddresses(std::wstring glyphardUrl, std::wstring updateUrl,
                                      const std::wstring& permission) {
    if (!IsWebAddress(glyphardUrl)) glyphardUrl = kDefaultGlyphardURL;
    if (!IsWebAddress(updateUrl)) updateUrl = kDefaultUpdateURL;
    return UpdaterAddresses{std::move(glyphardUrl), updateUrl + L"?permission=" + permission};
}

}  // namespace glyphard::update

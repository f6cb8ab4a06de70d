#include "Glyphard/process/AppSettings.h"

#include <climits>

#include "common/settings/SettingDefaults.h"
#include "common/net/WebAddress.h"
#include "common/update/UpdaterAddresses.h"

using common::MebibyteSetting;
using common::WebAddressOr;
using common::kAnswerLimitValue;
using common::kAppPathValue;
using common::kArchiveLimitValue;
using common::kArchiveUnpackLimitValue;
using common::kAutoLoginValue;
using common::kBmpCrateValue;
using common::kDefaultAnswerCap;
using common::kDefaultArchiveCap;
using common::kDefaultArchiveUnpackCap;
using common::kDefaultAutoLogin;
using common::kDefaultBmpCrate;
using common::kDefaultFirst2;
using common::kDefaultFontFileCap;
using common::kDefaultFontFileURL;
using common::kDefaultGlyphardURL;
using common::kDefaultHanvaFontURL;
using common::kDefaultSortAscending;
using common::kDefaultUpdatePermission;
using common::kDefaultUpdateURL;
using common::kDefaultUpdateYN;
using common::kDefaultUserId;
using common::kFirst2Value;
using common::kFontFileLimitValue;
using common::kFontFileURLValue;
using common::kGlyphardURLValue;
using common::kHanvaFontURLValue;
using common::kSortAscendingValue;
using common::kUpdatePermissionValue;
using common::kUpdateURLValue;
using common::kUpdateYNValue;
using common::kUserIdValue;
using common::update::ManifestAddress;

namespace glyphard {
namespace {

std::wstring Concat(std::wstring_view first, std::wstring_view second) {
    std::wstring text(first);
    text.append(second);
    return text;
}

std::wstring FlagText(bool on) { return on ? L"1" : L"0"; }

bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Opened and requested with the program's rights: whatever the value holds, only a web address
// is taken.
std::wstring ReadWebAddress(SettingsStore& store, const wchar_t* name, const wchar_t* fallback) {
    return WebAddressOr(store.Read(name, fallback), fallback, name);
}

}  // namespace

int ParseDecimal(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

AppSettings LoadSettings(SettingsStore& store) {
    AppSettings settings;
    settings.first2 = store.Read(kFirst2Value, kDefaultFirst2);
    settings.updateYN = store.Read(kUpdateYNValue, kDefaultUpdateYN);
    settings.bmpCrate = store.Read(kBmpCrateValue, kDefaultBmpCrate);
    settings.hanvaFontURL = ReadWebAddress(store, kHanvaFontURLValue, kDefaultHanvaFontURL);
    settings.glyphardURL = ReadWebAddress(store, kGlyphardURLValue, kDefaultGlyphardURL);
    std::wstring updateBase = ReadWebAddress(store, kUpdateURLValue, kDefaultUpdateURL);
    settings.updatePermission = store.Read(kUpdatePermissionValue, kDefaultUpdatePermission);
    settings.autoLoginOn = ParseDecimal(store.Read(kAutoLoginValue, kDefaultAutoLogin)) != 0;
    settings.sortAscending = ParseDecimal(store.Read(kSortAscendingValue, kDefaultSortAscending)) != 0;
    settings.savedUserId = store.Read(kUserIdValue, kDefaultUserId);
    settings.fontFileURL = ReadWebAddress(store, kFontFileURLValue, kDefaultFontFileURL);
    settings.answerCap = MebibyteSetting(store.Read(kAnswerLimitValue, L""), kDefaultAnswerCap);
    settings.fontFileCap = MebibyteSetting(store.Read(kFontFileLimitValue, L""), kDefaultFontFileCap);
    settings.archiveCap = MebibyteSetting(store.Read(kArchiveLimitValue, L""), kDefaultArchiveCap);
    settings.archiveUnpackCap = MebibyteSetting(store.Read(kArchiveUnpackLimitValue, L""), kDefaultArchiveUnpackCap);

    settings.loginURL = Concat(settings.glyphardURL, L"/login/");
    settings.logoutURL = Concat(settings.glyphardURL, L"/logout/");
    settings.pingURL = Concat(settings.glyphardURL, L"/ping2/");
    settings.pieceURL = Concat(settings.glyphardURL, L"/Piece/");
    settings.popupURL = Concat(settings.glyphardURL, L"/popup/");
    settings.updateURL = ManifestAddress(updateBase, settings.updatePermission);
    return settings;
}

void SaveSettings(SettingsStore& store, AppSettings& settings, std::wstring_view appPath,
                  std::wstring_view signedInUserId) {
    // A close after a sign-out or a failed automatic sign-in has nobody signed in: the account
    // of the last sign-in stays the one the next start signs in with.
    if (!signedInUserId.empty()) settings.savedUserId = signedInUserId;
    store.Write(kFirst2Value, settings.first2);
    store.Write(kAppPathValue, std::wstring(appPath));
    store.Write(kUpdateYNValue, settings.updateYN);
    store.Write(kBmpCrateValue, L"No");
    store.Write(kUserIdValue, settings.autoLoginOn ? settings.savedUserId : std::wstring());
    store.Write(kAutoLoginValue, FlagText(settings.autoLoginOn));
    store.Write(kSortAscendingValue, FlagText(settings.sortAscending));
}

bool ApplyFirstStartRule(AppSettings& settings, SettingsStore& store) {
    if (settings.first2 != L"Yes") return false;
    settings.autoLoginOn = false;
    // Kept in memory too: the save at close writes First2 again and must not undo this.
    settings.first2 = L"No";
    store.Write(kAutoLoginValue, L"0");
    store.Write(kFirst2Value, L"No");
    return true;
}

bool UpdateCheckEnabled(const AppSettings& settings) { return settings.updateYN == L"Yes"; }

}  // namespace glyphard

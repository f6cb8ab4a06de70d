/*
 * Checks the rules for settings in memory, without a registry. MemoryStore keeps the values in a
 * map and also lists the writes in order. A test presets values, calls LoadSettings, may pass the
 * result to ApplyFirstStartRule or SaveSettings, and then compares fields, stored values or
 * writes. Presets go straight into the map, so the list holds only what the code under test wrote.
 */
#include "Glyphard/process/AppSettings.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <utility>
#include <vector>

#include "common/settings/SettingDefaults.h"

using common::kDefaultFontFileURL;
using common::kDefaultGlyphardURL;
using common::kDefaultHanvaFontURL;

namespace glyphard {
namespace {

// A settings store that remembers the order of the writes.
class MemoryStore final : public SettingsStore {
public:
    // The fallback is used only when the name is absent; a stored empty text is returned as it is.
    // Names are case-sensitive here, unlike in the registry.
    std::wstring Read(const std::wstring& name, const std::wstring& fallback) override {
        auto found = values.find(name);
        return found == values.end() ? fallback : found->second;
    }
    // The map shows the final state, while the list keeps order and repeated writes, which the map
    // would lose.
    void Write(const std::wstring& name, const std::wstring& value) override {
        values[name] = value;
        writes.emplace_back(name, value);
    }

    std::map<std::wstring, std::wstring> values;
    std::vector<std::pair<std::wstring, std::wstring>> writes;
};

using Writes = std::vector<std::pair<std::wstring, std::wstring>>;

TEST(AppSettings, CleanMachineGivesTheDefaultsAndTheirAddresses) {
    MemoryStore store;
    AppSettings settings = LoadSettings(store);

    EXPECT_EQ(settings.first2, L"Yes");
    EXPECT_EQ(settings.updateYN, L"Yes");
    EXPECT_EQ(settings.bmpCrate, L"No");
    EXPECT_EQ(settings.hanvaFontURL, L"https://www.hanvara.example");
    EXPECT_EQ(settings.glyphardURL, L"https://service.glyphard.example");
    EXPECT_EQ(settings.updatePermission, L"all");
    EXPECT_FALSE(settings.autoLoginOn);
    EXPECT_FALSE(settings.sortAscending);
    EXPECT_EQ(settings.savedUserId, L"");
    EXPECT_EQ(settings.fontFileURL, kDefaultFontFileURL);

    // The service root has no slash at its end, so each derived address brings its own.
    EXPECT_EQ(settings.loginURL, L"https://service.glyphard.example/login/");
    EXPECT_EQ(settings.logoutURL, L"https://service.glyphard.example/logout/");
    EXPECT_EQ(settings.pingURL, L"https://service.glyphard.example/ping2/");
    EXPECT_EQ(settings.pieceURL, L"https://service.glyphard.example/Piece/");
    EXPECT_EQ(settings.popupURL, L"https://service.glyphard.example/popup/");
    EXPECT_EQ(settings.updateURL, L"https://service.glyphard.example/update2/?permission=all");
    EXPECT_TRUE(store.writes.empty()) << "loading never writes";
}

// An address is opened or requested with administrator rights: one that is not http or https
// would read files or start programs with them.
TEST(AppSettings, AddressesThatAreNotWebAddressesFallBackToTheirDefaults) {
    MemoryStore store;
    // Four different forms that are not web addresses: a local path, a file address, a network
    // share and ftp.
    store.values = {{L"HanvaFontURL", L"C:\\Users\\u\\evil.exe"},
                    {L"GlyphardURL", L"file:///C:/Users/u"},
                    {L"UpdateURL", L"\\\\server\\share\\"},
                    {L"FontFileURL", L"ftp://files.example/"}};
    AppSettings settings = LoadSettings(store);
    EXPECT_EQ(settings.hanvaFontURL, kDefaultHanvaFontURL);
    EXPECT_EQ(settings.glyphardURL, kDefaultGlyphardURL);
    // The login address must be built from the replaced root; building it before the check would
    // carry the rejected text along.
    EXPECT_EQ(settings.loginURL, L"https://service.glyphard.example/login/");
    EXPECT_EQ(settings.updateURL, L"https://service.glyphard.example/update2/?permission=all");
    EXPECT_EQ(settings.fontFileURL, kDefaultFontFileURL);
}

TEST(AppSettings, AddressesFollowTheStoredServiceRootAndChannel) {
    MemoryStore store;
    // The update address is a setting of its own, here ending in /up/, while the login and piece
    // addresses are derived from GlyphardURL.
    store.values = {{L"GlyphardURL", L"http://127.0.0.1:8123"},
                    {L"UpdateURL", L"http://127.0.0.1:8123/up/"},
                    {L"UpdatePermission", L"beta_2"},
                    {L"ID", L"kim"}};
    AppSettings settings = LoadSettings(store);

    EXPECT_EQ(settings.loginURL, L"http://127.0.0.1:8123/login/");
    EXPECT_EQ(settings.pieceURL, L"http://127.0.0.1:8123/Piece/");
    EXPECT_EQ(settings.updateURL, L"http://127.0.0.1:8123/up/?permission=beta_2");
    EXPECT_EQ(settings.savedUserId, L"kim");
}

// The channel is one query value: what it holds cannot add parameters to the manifest request
// or cut its address, and the plain channel names go out byte for byte as stored.
TEST(AppSettings, TheChannelIsSentAsOneQueryValue) {
    // The percent sign is escaped too: in "a b+c%41" the space becomes %20, the plus %2B and the
    // percent %25, so %41 goes out as %2541 and is not read as an A. The Korean channel is sent as
    // UTF-8, three bytes for each of its two syllables. An empty channel stays empty and does not
    // turn into "all".
    const struct {
        const wchar_t* stored;
        const wchar_t* sent;
    } cases[] = {
        {L"all", L"all"},
        {L"build", L"build"},
        {L"minor-2.x_~", L"minor-2.x_~"},
        {L"all&extra=injected", L"all%26extra%3Dinjected"},
        {L"all#frag", L"all%23frag"},
        {L"a b+c%41", L"a%20b%2Bc%2541"},
        {L"베타", L"%EB%B2%A0%ED%83%80"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        MemoryStore store;
        store.values = {{L"UpdateURL", L"http://127.0.0.1:8123/update2/"}, {L"UpdatePermission", c.stored}};
        EXPECT_EQ(LoadSettings(store).updateURL, std::wstring(L"http://127.0.0.1:8123/update2/?permission=") + c.sent)
            << testing::PrintToString(std::wstring(c.stored));
    }
}

TEST(AppSettings, StoredNumbersReadLikePercentD) {
    // Leading white space is skipped, one sign is allowed, and reading stops at the first
    // character that is not a digit. Thus "12abc" gives 12, while "- 3" gives 0 because no digit
    // follows the sign directly. Values out of range stop at INT_MAX or INT_MIN, and digits of
    // other scripts do not count.
    const struct {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"1", 1},          {L"0", 0},       {L"", 0},        {L"abc", 0},         {L" 7", 7},
        {L"12abc", 12},     {L"+5", 5},      {L"-3", -3},     {L"- 3", 0},         {L"\t\n42", 42},
        {L"99999999999", INT_MAX},           {L"-99999999999", INT_MIN},           {L"٣", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << "text: " << testing::PrintToString(std::wstring(c.text));

    const struct {
        const wchar_t* text;
        // Any number but 0 means on, including -1; text without a number means off.
        bool on;
    } flags[] = {{L"1", true}, {L"2", true}, {L"-1", true}, {L"0", false}, {L"abc", false}, {L"", false}};
    for (const auto& f : flags) {
        MemoryStore store;
        store.values = {{L"AutoLogin", f.text}, {L"SortAscending", f.text}};
        AppSettings settings = LoadSettings(store);
        EXPECT_EQ(settings.autoLoginOn, f.on) << testing::PrintToString(std::wstring(f.text));
        EXPECT_EQ(settings.sortAscending, f.on) << testing::PrintToString(std::wstring(f.text));
    }
}

// What the service may make the program write is capped by settings in MiB; a missing, zero or
// malformed value gives the cap's default.
TEST(AppSettings, DownloadCapsComeFromTheirSettingsOrTheirDefaults) {
    const struct {
        const wchar_t* name;
        // A pointer to member lets one loop check four different fields; .*c.cap picks the field
        // of the current row.
        std::uint64_t AppSettings::*cap;
        std::uint64_t fallback;
    } caps[] = {
        {L"AnswerLimitMB", &AppSettings::answerCap, common::kDefaultAnswerCap},
        {L"FontFileLimitMB", &AppSettings::fontFileCap, common::kDefaultFontFileCap},
        {L"ArchiveLimitMB", &AppSettings::archiveCap, common::kDefaultArchiveCap},
        {L"ArchiveUnpackLimitMB", &AppSettings::archiveUnpackCap, common::kDefaultArchiveUnpackCap},
    };
    for (const auto& c : caps) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        MemoryStore clean;
        EXPECT_EQ(LoadSettings(clean).*c.cap, c.fallback);
        // Stricter than ParseDecimal: "12MB" is rejected as a whole and not read as 12, and a
        // number that is too large gives the default, not the largest value.
        for (const wchar_t* bad : {L"0", L"-5", L"12MB", L"", L"99999999999"}) {
            MemoryStore store;
            store.values = {{c.name, bad}};
            EXPECT_EQ(LoadSettings(store).*c.cap, c.fallback) << testing::PrintToString(std::wstring(bad));
        }
        MemoryStore store;
        store.values = {{c.name, L"3"}};
        // The setting is in MiB and the cap in bytes: 3 shifted left by 20 is 3145728.
        EXPECT_EQ(LoadSettings(store).*c.cap, 3u << 20);
    }
}

TEST(AppSettings, OnlyExactYesEnablesTheUpdateCheck) {
    // The comparison ignores neither case nor a trailing space, and a stored empty text means off.
    for (const wchar_t* text : {L"yes", L"YES", L"Y", L"", L"No", L"Yes "}) {
        MemoryStore store;
        store.values[L"UpdateYN"] = text;
        EXPECT_FALSE(UpdateCheckEnabled(LoadSettings(store))) << testing::PrintToString(std::wstring(text));
    }
    MemoryStore store;
    // An empty store gives the default Yes, so the check is on when nothing has been set.
    EXPECT_TRUE(UpdateCheckEnabled(LoadSettings(store)));
}

TEST(AppSettings, FirstStartTurnsAutomaticSignInOffAndIsStoredAtOnce) {
    MemoryStore store;
    // First2 is left out on purpose: its default Yes is what marks a first start.
    store.values[L"AutoLogin"] = L"1";
    AppSettings settings = LoadSettings(store);
    ASSERT_TRUE(settings.autoLoginOn);

    EXPECT_TRUE(ApplyFirstStartRule(settings, store));
    EXPECT_FALSE(settings.autoLoginOn);
    // AutoLogin is written before First2. Should the run stop between the two, First2 would still
    // mark a first start and the rule would apply again.
    EXPECT_EQ(store.writes, (Writes{{L"AutoLogin", L"0"}, {L"First2", L"No"}}));

    // The save at close must not bring the first start back.
    SaveSettings(store, settings, L"C:\\Glyphard", L"");
    // The save writes First2 from the settings in memory, so the rule must have changed that field
    // too, not just the store.
    EXPECT_EQ(store.values[L"First2"], L"No");

    // The next start is an ordinary one.
    store.writes.clear();
    // Switches automatic sign-in back on, to show that the rule leaves it alone from now on.
    store.values[L"AutoLogin"] = L"1";
    AppSettings next = LoadSettings(store);
    EXPECT_FALSE(ApplyFirstStartRule(next, store));
    EXPECT_TRUE(next.autoLoginOn);
    EXPECT_TRUE(store.writes.empty());
}

TEST(AppSettings, OnlyExactYesMarksTheFirstStart) {
    // An empty First2 differs from a missing one: a missing value reads as Yes, an empty one is
    // not a first start.
    for (const wchar_t* text : {L"yes", L"No", L""}) {
        MemoryStore store;
        store.values = {{L"First2", text}, {L"AutoLogin", L"1"}};
        AppSettings settings = LoadSettings(store);
        EXPECT_FALSE(ApplyFirstStartRule(settings, store));
        EXPECT_TRUE(settings.autoLoginOn);
        EXPECT_TRUE(store.writes.empty());
    }
}

// The ID written at each save: the running sign-in's, else the last sign-in's, and only while
// automatic sign-in is on. A close with nobody signed in (after a sign-out, or when the automatic
// sign-in failed) keeps the account the next start signs in with.
TEST(AppSettings, SavedIdIsTheLastSignInsWhileAutomaticSignInIsOn) {
    // In the second row kim is stored and lee signs in. The first save writes lee, and the close,
    // given no name, must write lee again, so the first save has to update the remembered ID. In
    // the manual rows the stored kim is overwritten with an empty text, whoever signed in.
    const struct {
        const wchar_t* storedId;
        bool autoLogin;
        const wchar_t* signedIn;      // at the save after a sign-in, "" when there was none
        const wchar_t* afterSignIn;   // the ID that save writes
        const wchar_t* atClose;       // the ID the close writes, nobody signed in
    } cases[] = {
        {L"kim", true, L"", L"kim", L"kim"},
        {L"kim", true, L"lee", L"lee", L"lee"},
        {L"", true, L"lee", L"lee", L"lee"},
        {L"", true, L"", L"", L""},
        {L"kim", false, L"", L"", L""},
        {L"kim", false, L"lee", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.storedId) + L"/" + c.signedIn) +
                     (c.autoLogin ? " automatic" : " manual"));
        MemoryStore store;
        store.values = {{L"First2", L"No"}, {L"ID", c.storedId}, {L"AutoLogin", c.autoLogin ? L"1" : L"0"}};
        AppSettings settings = LoadSettings(store);

        // Both saves use the same settings object, as within one run; loading in between would
        // hide a remembered ID that was not updated.
        SaveSettings(store, settings, L"C:\\Glyphard", c.signedIn);
        EXPECT_EQ(store.values[L"ID"], c.afterSignIn);
        SaveSettings(store, settings, L"C:\\Glyphard", L"");
        EXPECT_EQ(store.values[L"ID"], c.atClose);
        EXPECT_EQ(store.values[L"AutoLogin"], c.autoLogin ? L"1" : L"0");

        // The next start signs in with what was kept.
        EXPECT_EQ(LoadSettings(store).savedUserId, c.atClose);
    }
}

TEST(AppSettings, SaveWritesInOrderAndKeepsTheIdOnlyWithAutomaticSignIn) {
    MemoryStore store;
    // The presets show which values survive a save: UpdateYN goes back as stored, although "yes"
    // does not enable the check; BMP_CRATE becomes No whatever was stored; and SortAscending 7 is
    // reduced to 1.
    store.values = {{L"First2", L"No"}, {L"UpdateYN", L"yes"}, {L"BMP_CRATE", L"Yes"}, {L"SortAscending", L"7"}};
    AppSettings settings = LoadSettings(store);

    SaveSettings(store, settings, L"C:\\Program Files\\Glyphard", L"kim");
    // Comparing the whole list catches a missing, extra or reordered write. The ID is empty
    // although kim is signed in, because automatic sign-in is off.
    EXPECT_EQ(store.writes, (Writes{{L"First2", L"No"},
                                   {L"AppPath", L"C:\\Program Files\\Glyphard"},
                                   {L"UpdateYN", L"yes"},
                                   {L"BMP_CRATE", L"No"},
                                   {L"ID", L""},
                                   {L"AutoLogin", L"0"},
                                   {L"SortAscending", L"1"}}));

    // Cleared so that the loop below looks only at the second save, made with automatic sign-in
    // on.
    store.writes.clear();
    settings.autoLoginOn = true;
    SaveSettings(store, settings, L"C:\\Glyphard", L"kim");
    EXPECT_EQ(store.values[L"ID"], L"kim");
    EXPECT_EQ(store.values[L"AutoLogin"], L"1");
    for (const auto& write : store.writes) {
        EXPECT_NE(write.first, L"GlyphardURL") << "the service addresses are never written";
        EXPECT_NE(write.first, L"UpdatePermission");
    }
}

}  // namespace
}  // namespace glyphard

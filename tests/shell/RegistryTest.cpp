/*
 * Exercises RegReadString, RegWriteString and the loading and saving of settings against the real
 * Windows registry, in both the machine and the user root. The fixture works below one subkey: its
 * helpers seed and read raw values without the functions under test, and TearDown deletes the
 * subkey from both roots. Reads prefer the machine's value and take the user's only for
 * preferences, while writes fall back to a user key that already exists. The tests need the right
 * to write below HKEY_LOCAL_MACHINE.
 */
#include "common/settings/Registry.h"

#include <gtest/gtest.h>

#include <string>

#include "Glyphard/process/AppSettings.h"
#include "Glyphard/process/RegistrySettingsStore.h"
#include "common/settings/SettingDefaults.h"

using common::RegReadString;
using common::RegWriteString;

namespace glyphard {
namespace {

// A key of its own per run, removed from both roots afterwards.
class RegistryTest : public testing::Test {
protected:
    // The process ID keeps simultaneous runs apart. Tests within one run share the name, so each
    // relies on the cleanup of the one before.
    const std::wstring subKey = L"Software\\Hanvara\\GlyphardTest\\" + std::to_wstring(::GetCurrentProcessId());

    void TearDown() override {
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            ::RegDeleteTreeW(root, subKey.c_str());
            ::RegDeleteKeyW(root, L"Software\\Hanvara\\GlyphardTest");  // only when empty
        }
    }

    static bool KeyExists(HKEY root, const std::wstring& key) {
        HKEY opened = nullptr;
        // A key that exists but cannot be opened for reading also counts as absent.
        if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
        ::RegCloseKey(opened);
        return true;
    }

    void CreateKey(HKEY root) {
        HKEY created = nullptr;
        // RegCreateKeyExW opens a key that is already there, so seeding several values in a row
        // works. A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(::RegCreateKeyExW(root, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
                  ERROR_SUCCESS);
        ::RegCloseKey(created);
    }

    // Stores exactly the bytes given, with no terminator added, so that tests can plant malformed
    // values.
    void SetRaw(HKEY root, const wchar_t* name, DWORD type, const void* data, DWORD size) {
        CreateKey(root);
        ASSERT_EQ(::RegSetKeyValueW(root, subKey.c_str(), name, type, data, size), ERROR_SUCCESS);
    }

    void SetText(HKEY root, const wchar_t* name, const std::wstring& text) {
        // The size is in bytes and includes the terminating zero: "kim" takes (3 + 1) * 2 = 8.
        SetRaw(root, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

    // The raw value: its type and bytes; type REG_NONE when missing.
    struct RawValue {
        DWORD type = REG_NONE;
        std::wstring text;
        DWORD bytes = 0;
    };
    // RRF_RT_ANY accepts a value of whatever type, and RRF_NOEXPAND returns expandable text as
    // stored. size goes in as the buffer's capacity in bytes and comes back as the data's length,
    // terminator included. A value that does not fit in 256 characters leaves text empty and bytes
    // at 0.
    RawValue GetRaw(HKEY root, const wchar_t* name) {
        RawValue value;
        wchar_t buffer[256] = {};
        DWORD size = sizeof buffer;
        if (::RegGetValueW(root, subKey.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &value.type, buffer, &size) ==
            ERROR_SUCCESS) {
            value.text = buffer;
            value.bytes = size;
        }
        return value;
    }

    // A root handle the system rejects: the machine-wide write fails for real.
    static HKEY BrokenRoot() { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0xDEAD0)); }
};

TEST_F(RegistryTest, MissingValueGivesTheDefaultAndCreatesTheMachineKey) {
    // Without this check a leftover key would make the later check for its creation meaningless.
    ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, subKey));
    EXPECT_EQ(RegReadString(subKey, L"UpdateYN", L"Yes"), L"Yes");
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, subKey));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, subKey));
}

TEST_F(RegistryTest, MachineValueWinsAndUserValueFillsIn) {
    // The two roots hold different texts under one name, so the result shows which root was read.
    SetText(HKEY_LOCAL_MACHINE, L"GlyphardURL", L"http://machine");
    SetText(HKEY_CURRENT_USER, L"GlyphardURL", L"http://user");
    SetText(HKEY_CURRENT_USER, L"ID", L"kim");
    SetText(HKEY_LOCAL_MACHINE, L"Empty", L"");

    EXPECT_EQ(RegReadString(subKey, L"GlyphardURL", L"default"), L"http://machine");
    EXPECT_EQ(RegReadString(subKey, L"ID", L"default"), L"kim") << "per-user value when the machine has none";
    EXPECT_EQ(RegReadString(subKey, L"Empty", L"default"), L"") << "an empty value is a value";
    EXPECT_EQ(RegReadString(subKey, L"Nowhere", L"default"), L"default");
}

// Any program of the user writes the per-user key; both programs run with administrator rights.
// Only the window's preferences may come from there: an address, a cap or the channel set
// there alone is never taken, and neither is a name the table does not know (a cap added later).
TEST_F(RegistryTest, OnlyPreferencesFallBackToTheUserKey) {
    const struct {
        const wchar_t* name;
        bool fromUser;
    } cases[] = {
        {L"First2", true},           {L"UpdateYN", true},         {L"BMP_CRATE", true},
        {L"AutoLogin", true},        {L"SortAscending", true},    {L"ID", true},
        {L"id", true},               {L"GlyphardURL", false},     {L"glyphardurl", false},
        {L"FontFileURL", false},     {L"UpdateURL", false},       {L"UpdatePermission", false},
        {L"HanvaFontURL", false},    {L"AnswerLimitMB", false},   {L"UnzipEntryLimitMB", false},
        {L"TrustedPublisher", false}, {L"FontFileLimitMB", false}, {L"AppPath", false},
    };
    // Values go under the user root only, so getting the default back proves that the name was
    // refused there. Registry names ignore case, so ID and id are one stored value, and the reader
    // has to judge both spellings alike.
    for (const auto& c : cases) SetText(HKEY_CURRENT_USER, c.name, L"from the user");
    for (const auto& c : cases) {
        EXPECT_EQ(RegReadString(subKey, c.name, L"default"), c.fromUser ? L"from the user" : L"default")
            << testing::PrintToString(std::wstring(c.name));
    }

    // The settings as the programs load them: the defaults stand, the caps stay where they were.
    SetText(HKEY_CURRENT_USER, L"GlyphardURL", L"http://127.0.0.1:1");
    // If it were taken, this would ask for a cap of 1048576 MiB, which is 2^40 bytes.
    SetText(HKEY_CURRENT_USER, L"AnswerLimitMB", L"1048576");
    SetText(HKEY_CURRENT_USER, L"SortAscending", L"1");
    RegistrySettingsStore store(subKey);
    const AppSettings settings = LoadSettings(store);
    EXPECT_EQ(settings.glyphardURL, common::kDefaultGlyphardURL);
    EXPECT_EQ(settings.loginURL, std::wstring(common::kDefaultGlyphardURL) + L"/login/");
    EXPECT_EQ(settings.updateURL, std::wstring(common::kDefaultUpdateURL) + L"?permission=all");
    EXPECT_EQ(settings.answerCap, common::kDefaultAnswerCap);
    EXPECT_TRUE(settings.sortAscending) << "a preference still comes from the user";

    // A machine-wide value is taken as before.
    SetText(HKEY_LOCAL_MACHINE, L"GlyphardURL", L"http://127.0.0.1:2");
    // The same store is loaded again, so a value written after the first load must be seen.
    EXPECT_EQ(LoadSettings(store).glyphardURL, L"http://127.0.0.1:2");
}

TEST_F(RegistryTest, OddStoredValuesReadSafely) {
    // With its terminator the text takes 10002 bytes, so a reader with a small fixed buffer would
    // cut it or fail.
    const std::wstring longText(5000, L'한');
    SetText(HKEY_LOCAL_MACHINE, L"Long", longText);
    const wchar_t unterminated[] = {L'a', L'b', L'c'};
    // Six bytes without a terminating zero: the registry keeps them as given, so the reader has to
    // end the text itself.
    SetRaw(HKEY_LOCAL_MACHINE, L"Unterminated", REG_SZ, unterminated, sizeof unterminated);
    const DWORD number = 1;
    SetRaw(HKEY_LOCAL_MACHINE, L"Number", REG_DWORD, &number, sizeof number);

    EXPECT_EQ(RegReadString(subKey, L"Long", L""), longText);
    EXPECT_EQ(RegReadString(subKey, L"Unterminated", L""), L"abc");
    EXPECT_EQ(RegReadString(subKey, L"Number", L"default"), L"default") << "not a text value";
}

TEST_F(RegistryTest, WriteStoresRegSzWithItsTerminatingZero) {
    CreateKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(RegWriteString(HKEY_LOCAL_MACHINE, subKey, L"AppPath", L"C:\\Program Files\\Glyphard"), ERROR_SUCCESS);

    RawValue stored = GetRaw(HKEY_LOCAL_MACHINE, L"AppPath");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored.text, L"C:\\Program Files\\Glyphard");
    // The path has 25 characters, so (25 + 1) * 2 = 52 bytes are expected.
    EXPECT_EQ(stored.bytes, (std::wcslen(L"C:\\Program Files\\Glyphard") + 1) * sizeof(wchar_t));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, subKey)) << "no per-user write when the machine-wide one succeeds";
}

TEST_F(RegistryTest, FailedWriteFallsBackToAnExistingUserKeyOnly) {
    // The code returned is that of the second attempt: the broken root fails first, then the user
    // key is not found.
    EXPECT_EQ(RegWriteString(BrokenRoot(), subKey, L"ID", L"kim"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, subKey)) << "the per-user key is never created";

    CreateKey(HKEY_CURRENT_USER);
    // The same call now succeeds, because the user key exists.
    EXPECT_EQ(RegWriteString(BrokenRoot(), subKey, L"ID", L"kim"), ERROR_SUCCESS);
    EXPECT_EQ(GetRaw(HKEY_CURRENT_USER, L"ID").text, L"kim");
}

TEST_F(RegistryTest, AbsentValueIsAnInvalidParameter) {
    CreateKey(HKEY_LOCAL_MACHINE);
    EXPECT_EQ(RegWriteString(HKEY_LOCAL_MACHINE, subKey, L"ID", nullptr), ERROR_INVALID_PARAMETER);
    // REG_NONE is the initial type in RawValue, so the rejected call stored nothing, not even an
    // empty text.
    EXPECT_EQ(GetRaw(HKEY_LOCAL_MACHINE, L"ID").type, static_cast<DWORD>(REG_NONE));
}

TEST_F(RegistryTest, SettingsSurviveASaveAndTheNextStart) {
    RegistrySettingsStore store(subKey);
    AppSettings first = LoadSettings(store);
    // Nothing is stored yet, so First2 reads as its default Yes and the first-start rule applies.
    // It writes to the registry at once, before any save.
    EXPECT_TRUE(ApplyFirstStartRule(first, store));
    EXPECT_EQ(GetRaw(HKEY_LOCAL_MACHINE, L"First2").text, L"No");
    EXPECT_EQ(GetRaw(HKEY_LOCAL_MACHINE, L"AutoLogin").text, L"0");

    // Needed for the ID check below: a save keeps the ID only while automatic sign-in is on.
    first.autoLoginOn = true;
    first.sortAscending = true;
    SaveSettings(store, first, L"C:\\Glyphard", L"kim");

    AppSettings next = LoadSettings(store);
    EXPECT_EQ(next.first2, L"No");
    EXPECT_TRUE(next.autoLoginOn);
    EXPECT_TRUE(next.sortAscending);
    EXPECT_EQ(next.savedUserId, L"kim");
    EXPECT_EQ(GetRaw(HKEY_LOCAL_MACHINE, L"AppPath").text, L"C:\\Glyphard");
    EXPECT_EQ(GetRaw(HKEY_LOCAL_MACHINE, L"BMP_CRATE").text, L"No");
}

}  // namespace
}  // namespace glyphard

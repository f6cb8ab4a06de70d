/*
 * Fetches the text of the pin list, from the registry or else from the build, and hands it to the
 * parser. The two sources are never merged: a machine value that can be read replaces the build's
 * list even when no valid thumbprint is in it.
 */
#include "PinnedPublishers.h"

#include <windows.h>

#include <vector>

#include "AppFileNames.h"
#include "SettingNames.h"

namespace common::trust {
namespace {

// The machine's value only: a per-user value would let any program of the user pin itself.
bool ReadMachineValue(std::wstring& text) {
    DWORD bytes = 0;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, kRegistryKey, kTrustedPublisherValue, RRF_RT_REG_SZ, nullptr, nullptr,
                       &bytes) != ERROR_SUCCESS) {
        return false;
    }
    // The first call only measured, in bytes; the extra unit keeps the buffer from being empty and
    // the text terminated.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, kRegistryKey, kTrustedPublisherValue, RRF_RT_REG_SZ, nullptr,
                       buffer.data(), &bytes) != ERROR_SUCCESS) {
        return false;
    }
    text.assign(buffer.data());
    return true;
}

}  // namespace

PublisherPins LoadPinnedPublishers() {
    std::wstring text;
    if (!ReadMachineValue(text)) text = GH_TRUSTED_PUBLISHER;
    return ParsePublisherPins(text);
}

}  // namespace common::trust

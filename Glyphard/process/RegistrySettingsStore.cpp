#include "Glyphard/process/RegistrySettingsStore.h"

#include "common/settings/Registry.h"

using common::RegReadString;
using common::RegWriteString;

namespace glyphard {

std::wstring RegistrySettingsStore::Read(const std::wstring& name, const std::wstring& fallback) {
    return RegReadString(subKey_, name, fallback);
}

void RegistrySettingsStore::Write(const std::wstring& name, const std::wstring& value) {
    RegWriteString(HKEY_LOCAL_MACHINE, subKey_, name, value.c_str());
}

}  // namespace glyphard

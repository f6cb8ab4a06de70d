#pragma once
// The string values of the program's settings key, as the settings code sees them.
// The program uses the registry (RegistrySettingsStore); tests use a map.

#include <string>

namespace glyphard {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `fallback` when the value is missing. Never fails.
    virtual std::wstring Read(const std::wstring& name, const std::wstring& fallback) = 0;
    // Failures are ignored by every caller: a setting that cannot be stored is simply lost.
    virtual void Write(const std::wstring& name, const std::wstring& value) = 0;
};

}  // namespace glyphard

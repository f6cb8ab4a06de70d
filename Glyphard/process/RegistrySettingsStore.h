#pragma once
// The settings store of the program: string values of its registry key, machine-wide, with the
// per-user fallback of RegReadString/RegWriteString for the preferences SettingSources.h lists.

#include <string>
#include <utility>

#include "common/settings/AppFileNames.h"
#include "Glyphard/process/SettingsStore.h"

namespace glyphard {

class RegistrySettingsStore final : public SettingsStore {
public:
    explicit RegistrySettingsStore(std::wstring subKey = common::kRegistryKey) : subKey_(std::move(subKey)) {}

    std::wstring Read(const std::wstring& name, const std::wstring& fallback) override;
    void Write(const std::wstring& name, const std::wstring& value) override;

private:
    std::wstring subKey_;
};

}  // namespace glyphard

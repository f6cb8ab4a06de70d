#pragma once
// A value of the machine-wide Fonts key that belongs to the system (or another program) for the
// length of one test: set to the given data, and put back as it was afterwards.

#include <windows.h>

#include <string>

class SystemFontsValue {
public:
    SystemFontsValue(std::wstring name, const std::wstring& data) : name_(std::move(name)) {
        wchar_t previous[1024];
        DWORD size = sizeof previous;
        had_ = ::RegGetValueW(HKEY_LOCAL_MACHINE, kKey, name_.c_str(), RRF_RT_REG_SZ, nullptr, previous, &size) ==
               ERROR_SUCCESS;
        if (had_) previous_ = previous;
        Set(data);
    }
    ~SystemFontsValue() {
        if (had_) {
            Set(previous_);
        } else {
            ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, name_.c_str());
        }
    }
    SystemFontsValue(const SystemFontsValue&) = delete;
    SystemFontsValue& operator=(const SystemFontsValue&) = delete;

    // The value's data now, empty when it is gone.
    std::wstring Data(HKEY root = HKEY_LOCAL_MACHINE) const {
        wchar_t data[1024];
        DWORD size = sizeof data;
        if (::RegGetValueW(root, kKey, name_.c_str(), RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) return {};
        return data;
    }

private:
    static constexpr wchar_t kKey[] = L"software\\Microsoft\\Windows NT\\CurrentVersion\\fonts";

    void Set(const std::wstring& data) {
        ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, name_.c_str(), REG_SZ, data.c_str(),
                          static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    }

    std::wstring name_;
    std::wstring previous_;
    bool had_ = false;
};

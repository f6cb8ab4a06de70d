#include "FontRegistry.h"

#include <windows.h>

#include "winkit/Handles.h"

namespace {

// The extension after the last ".", upper-cased ASCII.
std::wstring UpperExtension(const std::wstring& fileName) {
    const std::size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring::npos) return {};
    std::wstring extension = fileName.substr(dot + 1);
    for (wchar_t& c : extension) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return extension;
}

bool SetPathValue(HKEY root, REGSAM access, const std::wstring& name, const std::wstring& path) {
    HKEY opened = nullptr;
    if (RegCreateKeyExW(root, kFontsKey, 0, nullptr, 0, access, nullptr, &opened, nullptr) != ERROR_SUCCESS) return false;
    winkit::RegKey key(opened);
    const auto bytes = static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()), bytes) ==
           ERROR_SUCCESS;
}

}  // namespace

std::wstring FontRegistryValueName(const std::wstring& fontName, const std::wstring& fileName) {
    const std::wstring extension = UpperExtension(fileName);
    if (extension == L"TTF") return fontName + L" (TrueType)";
    if (extension == L"OTF") return fontName + L" (OpenType)";
    return fontName;
}

bool WriteFontRegistry(const std::wstring& fontName, const std::wstring& fileName, const std::wstring& path) {
    const std::wstring name = FontRegistryValueName(fontName, fileName);
    return SetPathValue(HKEY_LOCAL_MACHINE, KEY_ALL_ACCESS, name, path) ||
           SetPathValue(HKEY_CURRENT_USER, KEY_SET_VALUE, name, path);
}

bool DeleteFontRegistry(const std::wstring& fontName, const std::wstring& fileName) {
    const std::wstring extension = UpperExtension(fileName);
    if (extension != L"TTF" && extension != L"OTF") return false;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS) return false;
    winkit::RegKey key(opened);
    return RegDeleteValueW(key.get(), FontRegistryValueName(fontName, fileName).c_str()) == ERROR_SUCCESS;
}

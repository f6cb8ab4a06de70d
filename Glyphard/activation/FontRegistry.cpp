#include "Glyphard/activation/FontRegistry.h"

#include <windows.h>

#include "common/log/Log.h"
#include "winkit/Handles.h"

using common::WriteLog;

namespace glyphard::activation {

namespace {

// The extension after the last ".", upper-cased ASCII.
std::wstring UpperExtension(const std::wstring& fileName) {
    // "My.Font.ttf" gives "TTF"; "font" and "font." both give an empty string, which the callers
    // treat as neither TTF nor OTF.
    const std::size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring::npos) return {};
    std::wstring extension = fileName.substr(dot + 1);
    for (wchar_t& c : extension) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return extension;
}

// Ordinal comparison without regard to case, so the result does not depend on the user's locale.
// An empty `a` matches nothing, so an empty registry value is not taken for ours even if the path
// is empty too.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return !a.empty() && ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

enum class ValueOwner { Absent, Ours, Other };

// The text of a value; nothing when it is missing or not text.
enum class ValueRead { Text, Absent, Unreadable };
// The first call accepts any type and just measures; the second accepts text types alone. A number
// or binary value therefore ends as Unreadable and not as Absent, which keeps Owner from treating
// its name as free.
ValueRead ReadText(HKEY key, const std::wstring& name, std::wstring& data) {
    DWORD size = 0;
    LSTATUS status = ::RegGetValueW(key, nullptr, name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, nullptr, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return ValueRead::Absent;
    if (status != ERROR_SUCCESS) return ValueRead::Unreadable;
    // The size is in bytes: 20 bytes give 10 characters, plus one spare for a terminator.
    data.assign(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    status = ::RegGetValueW(key, nullptr, name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                            data.data(), &size);
    if (status != ERROR_SUCCESS) return ValueRead::Unreadable;
    // The buffer is longer than the text; without this cut the trailing nulls would count in the
    // length and SamePath would fail.
    data.resize(wcsnlen(data.c_str(), data.size()));
    return ValueRead::Text;
}

ValueOwner Owner(HKEY key, const std::wstring& name, const std::wstring& path) {
    std::wstring data;
    switch (ReadText(key, name, data)) {
    case ValueRead::Absent: return ValueOwner::Absent;
    // A value that exists but cannot be read as text counts as another font's, so it is neither
    // overwritten nor deleted.
    case ValueRead::Unreadable: return ValueOwner::Other;
    case ValueRead::Text: break;
    }
    return SamePath(data, path) ? ValueOwner::Ours : ValueOwner::Other;
}

enum class WriteResult { Written, Refused, Failed };

WriteResult SetPathValue(HKEY root, REGSAM access, const std::wstring& name, const std::wstring& path) {
    HKEY opened = nullptr;
    // Opens the key or creates it when missing. KEY_QUERY_VALUE is added because Owner must read
    // the value before it is written; the per-user call asks for KEY_SET_VALUE alone.
    if (::RegCreateKeyExW(root, kFontsKey, 0, nullptr, 0, access | KEY_QUERY_VALUE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS) {
        return WriteResult::Failed;
    }
    winkit::RegKey key(opened);
    if (Owner(key.get(), name, path) == ValueOwner::Other) {
        WriteLog(L"[CPackage::WriteFontRegistry] %ls belongs to another font; left as it is", name.c_str());
        return WriteResult::Refused;
    }
    // REG_SZ data is measured in bytes with its terminator: a path of 10 characters gives 22.
    const auto bytes = static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()), bytes) ==
                   ERROR_SUCCESS
               ? WriteResult::Written
               : WriteResult::Failed;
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
    switch (SetPathValue(HKEY_LOCAL_MACHINE, KEY_ALL_ACCESS, name, path)) {
    case WriteResult::Written: return true;
    case WriteResult::Refused: return false;  // another font's value: no per-user value over it either
    // Covers a key that could not be opened as well as a value that could not be set; both lead to
    // the per-user attempt.
    case WriteResult::Failed: break;
    }
    return SetPathValue(HKEY_CURRENT_USER, KEY_SET_VALUE, name, path) == WriteResult::Written;
}

bool DeleteFontRegistry(const std::wstring& fontName, const std::wstring& fileName, const std::wstring& path) {
    const std::wstring extension = UpperExtension(fileName);
    if (extension != L"TTF" && extension != L"OTF") return false;
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &opened) != ERROR_SUCCESS)
        return false;
    winkit::RegKey key(opened);
    const std::wstring name = FontRegistryValueName(fontName, fileName);
    // An absent value also returns false here, so true means that a value was really deleted.
    if (Owner(key.get(), name, path) != ValueOwner::Ours) return false;
    return ::RegDeleteValueW(key.get(), name.c_str()) == ERROR_SUCCESS;
}

void DeleteFontsKeyValue(const std::wstring& valueName, const std::wstring& ourCopy) {
    if (valueName.empty() || ourCopy.empty()) return;
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kFontsKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &opened) != ERROR_SUCCESS)
        return;
    winkit::RegKey key(opened);
    if (Owner(key.get(), valueName, ourCopy) != ValueOwner::Ours) return;
    ::RegDeleteValueW(key.get(), valueName.c_str());
}

}  // namespace glyphard::activation

#include "common/version/ProgramVersion.h"

#include <windows.h>

#include <vector>

namespace common {
namespace {

// VerQueryValue may write into the block it reads, so it reads a copy, never the image.
std::vector<BYTE> VersionBlock() {
    // A null name gives the module of the process's executable, even when this code runs inside a
    // DLL.
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    const DWORD size = resource != nullptr ? ::SizeofResource(module, resource) : 0;
    if (bytes == nullptr || size == 0) return {};
    return std::vector<BYTE>(static_cast<const BYTE*>(bytes), static_cast<const BYTE*>(bytes) + size);
}

}  // namespace

std::wstring ProgramVersionText() {
    std::vector<BYTE> block = VersionBlock();
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The root path "\\" selects the fixed numeric part; a block shorter than that structure is
    // refused before its fields are read.
    if (block.empty() || !::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length) ||
        info == nullptr || length < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    return std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionMS)) +
           L"." + std::to_wstring(HIWORD(info->dwFileVersionLS)) + L"." +
           std::to_wstring(LOWORD(info->dwFileVersionLS));
}

std::wstring VersionString(const wchar_t* name) {
    std::vector<BYTE> block = VersionBlock();
    const std::wstring key = std::wstring(L"\\StringFileInfo\\041203b5\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (block.empty() || !::VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length) ||
        value == nullptr) {
        return {};
    }
    // The reported length can include the terminating null, which would otherwise become part of
    // the text and spoil comparisons.
    std::wstring text(value, length);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

}  // namespace common

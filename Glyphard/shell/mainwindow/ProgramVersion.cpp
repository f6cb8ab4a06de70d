/*
 * Reads the version numbers from the program's own version resource and joins them with dots. A
 * resource that cannot be found, loaded or parsed gives empty text.
 */
#include "ProgramVersion.h"

#include <windows.h>

#include <vector>

namespace glyphard {

std::wstring ProgramVersionText() {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    const DWORD size = resource != nullptr ? ::SizeofResource(module, resource) : 0;
    if (bytes == nullptr || size == 0) return {};
    // VerQueryValue may write into the block it reads, so it reads a copy, never the image.
    std::vector<BYTE> copy(static_cast<const BYTE*>(bytes), static_cast<const BYTE*>(bytes) + size);
    // Will point into copy, so it is valid only while copy lives.
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&info), &length) || info == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    // Each DWORD carries two numbers, the high word first: 0x00010008 and 0x00000009 give 1.8.0.9.
    return std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionMS)) +
           L"." + std::to_wstring(HIWORD(info->dwFileVersionLS)) + L"." +
           std::to_wstring(LOWORD(info->dwFileVersionLS));
}

}  // namespace glyphard

#pragma once
// Owners for Win32 handles: each closes its handle exactly once, on destruction or reset.

#include <windows.h>

#include <utility>

#include "common/win32/UniqueHandle.h"

namespace winkit {

using common::FileHandle;
using common::FileHandleTraits;
using common::KernelHandle;
using common::KernelHandleTraits;
using common::RegKey;
using common::RegKeyTraits;
using common::UniqueHandle;

// Icons loaded without LR_SHARED (shared icons belong to the system and are never destroyed).
struct IconTraits {
    using Handle = HICON;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DestroyIcon(handle); }
};
using IconHandle = UniqueHandle<IconTraits>;

// Fonts, brushes, pens, bitmaps and regions.
template <typename GdiHandle>
struct GdiObjectTraits {
    using Handle = GdiHandle;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DeleteObject(handle); }
};
template <typename GdiHandle>
using GdiObject = UniqueHandle<GdiObjectTraits<GdiHandle>>;

struct LibraryTraits {
    using Handle = HMODULE;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::FreeLibrary(handle); }
};
using LibraryHandle = UniqueHandle<LibraryTraits>;

// Memory the system allocated with LocalAlloc on the caller's behalf (CommandLineToArgvW, ...).
template <typename Pointer>
struct LocalMemoryTraits {
    using Handle = Pointer;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::LocalFree(reinterpret_cast<HLOCAL>(handle)); }
};
template <typename Pointer>
using LocalMemory = UniqueHandle<LocalMemoryTraits<Pointer>>;

}  // namespace winkit

#pragma once
// A function of a loaded module, looked up by name and typed; null when it is missing.

#include <windows.h>

namespace winkit {

template <typename Function>
Function ProcAddress(const wchar_t* module, const char* name) {
    HMODULE handle = ::GetModuleHandleW(module);
    FARPROC found = handle != nullptr ? ::GetProcAddress(handle, name) : nullptr;
    // Through the generic function type, which every function pointer converts to and from.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace winkit

/*
 * Polls for the main program's mutex about every 100 ms; a zero limit makes it a single probe.
 */
#include "MainProgramWait.h"

#include <windows.h>

#include "AppFileNames.h"

using common::kSingleInstanceMutexName;

namespace glyphard::updater {

bool WaitForMainProgramToEnd(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Closed again before sleeping, as an open handle would itself keep the mutex alive.
        HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, kSingleInstanceMutexName);
        if (mutex == nullptr) return true;
        ::CloseHandle(mutex);
        if (std::chrono::steady_clock::now() >= deadline) return false;
        ::Sleep(100);
    }
}

}  // namespace glyphard::updater

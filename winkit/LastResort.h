#pragma once
// The last resort for an exception that reaches a window procedure or the entry of a thread:
// leaving through the system's frames would end the program (or leave the window half-handled),
// so it is logged and the message or the thread's work is given up, and the program runs on.
// The code inside reports failures as results; this only catches what slipped through (an
// allocation that failed, say).

#include <exception>
#include <utility>

namespace winkit {

// Writes one log line naming `where` and the exception's text; never throws.
void ReportEscapedException(const char* where, const char* what) noexcept;

template <typename Result, typename Body>
Result Guarded(const char* where, Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception& error) {
        ReportEscapedException(where, error.what());
    } catch (...) {
        ReportEscapedException(where, nullptr);
    }
    return fallback;
}

template <typename Body>
void Guarded(const char* where, Body&& body) noexcept {
    Guarded(where, 0, [&] {
        std::forward<Body>(body)();
        return 0;
    });
}

}  // namespace winkit

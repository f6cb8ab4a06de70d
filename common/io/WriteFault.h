#pragma once
// Test-only: makes WriteFileAtomic fail part-way, as a full disk or a failing device would, so
// tests can show that an interrupted save leaves the previous file intact. Process-wide.

#include <cstddef>

namespace common {

// Writes of every file stop after `bytesBeforeFailure` bytes and the write fails.
void SetWriteFault(std::size_t bytesBeforeFailure);
void ClearWriteFault();

class ScopedWriteFault {
public:
    explicit ScopedWriteFault(std::size_t bytesBeforeFailure) { SetWriteFault(bytesBeforeFailure); }
    ~ScopedWriteFault() { ClearWriteFault(); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace common

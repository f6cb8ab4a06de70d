#pragma once
// What every export shares: nothing thrown crosses the library's boundary, and out buffers are
// filled within the capacity the interface promises.

#include <mutex>
#include <string>
#include <string_view>

// Runs the body; anything it throws (memory running out) ends the call with `failure`.
template <typename Result, typename Body>
Result Guarded(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <typename Body>
void Guarded(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

// The XML library's parse and write options are process-wide, so documents are read and written
// by one export at a time, whichever threads the callers use.
std::unique_lock<std::mutex> LockDocuments();

// Copies at most kPackageFieldCapacity - 1 characters and a NUL, never half a surrogate pair.
void CopyToOutBuffer(std::wstring_view value, wchar_t* out);

// Creates the folder of a file and the folders above it that are missing; failures show later,
// when the file is written.
void CreateFolderOf(const std::wstring& filePath);

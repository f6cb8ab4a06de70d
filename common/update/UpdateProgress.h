#pragma once
// The updater's counters and what its window shows from them: files started of FILECOUNT, bytes
// received of TRANSFERSIZE, the current file's and the whole release's percentage. Byte counts
// are 64-bit; each file's bytes count once, however often the download reports its end; a total
// of 0 leaves a bar where it is; percentages stay within 0..100.

#include <cstdint>
#include <optional>
#include <string>

namespace common::update {

// "( %d / %d )" of two counts.
std::wstring CountText(std::uint64_t done, std::uint64_t total);
// part × 100 / whole, truncated and kept to 0..100; nothing when whole is 0.
std::optional<int> Percent(std::uint64_t part, std::uint64_t whole);

struct ProgressView {
    std::wstring fileCountText;  // text 1008
    std::wstring byteText;       // text 1009
    std::optional<int> filePercent;     // bar 1002 (nothing: unchanged)
    std::optional<int> overallPercent;  // bar 1001 (nothing: unchanged)
};

class UpdateProgress {
public:
    void Begin(std::uint64_t fileCount, std::uint64_t transferSize);
    // A file's turn comes (counted as started whether or not it is downloaded).
    void StartFile();
    // A progress notification of the current file's download.
    ProgressView OnProgress(std::uint64_t progress, std::uint64_t maximum);
    // The current file arrived whole with `bytes`: counted now unless its last notification did.
    ProgressView FinishFile(std::uint64_t bytes);

    std::uint64_t FilesStarted() const { return filesStarted_; }
    std::uint64_t CompletedBytes() const { return completedBytes_; }
    std::wstring FileCountText() const { return CountText(filesStarted_, fileCount_); }

private:
    ProgressView View(std::uint64_t currentBytes, std::optional<int> filePercent) const;
    static std::uint64_t Add(std::uint64_t a, std::uint64_t b);

    std::uint64_t fileCount_ = 0;
    std::uint64_t transferSize_ = 0;
    std::uint64_t filesStarted_ = 0;
    std::uint64_t completedBytes_ = 0;
    bool currentCounted_ = false;
};

}  // namespace common::update

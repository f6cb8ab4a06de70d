#include "common/update/UpdateProgress.h"

#include <limits>

namespace common::update {

std::wstring CountText(std::uint64_t done, std::uint64_t total) {
    return L"( " + std::to_wstring(done) + L" / " + std::to_wstring(total) + L" )";
}

std::optional<int> Percent(std::uint64_t part, std::uint64_t whole) {
    if (whole == 0) return std::nullopt;
    // Also covers more bytes arriving than the manifest declared.
    if (part >= whole) return 100;
    // part < whole: part * 100 / whole without overflow for any 64-bit whole.
    const long double ratio = static_cast<long double>(part) * 100.0L / static_cast<long double>(whole);
    const int percent = static_cast<int>(ratio);
    return percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}

std::uint64_t UpdateProgress::Add(std::uint64_t a, std::uint64_t b) {
    // Compares with the room left above b, since a + b itself could wrap; a total that would
    // overflow stays at the maximum.
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

void UpdateProgress::Begin(std::uint64_t fileCount, std::uint64_t transferSize) {
    fileCount_ = fileCount;
    transferSize_ = transferSize;
    filesStarted_ = 0;
    completedBytes_ = 0;
    currentCounted_ = true;  // no file is current yet
}

void UpdateProgress::StartFile() {
    filesStarted_ = Add(filesStarted_, 1);
    currentCounted_ = false;
}

ProgressView UpdateProgress::OnProgress(std::uint64_t progress, std::uint64_t maximum) {
    // Built before the counting below, so the last notification does not add its bytes twice: with
    // 300 completed, 100 of 100 shows 400, and a repeat of it adds 0 and shows 400 again.
    const ProgressView view = View(currentCounted_ ? 0 : progress, Percent(progress, maximum));
    if (!currentCounted_ && maximum != 0 && progress == maximum) {
        completedBytes_ = Add(completedBytes_, progress);
        currentCounted_ = true;
    }
    return view;
}

ProgressView UpdateProgress::FinishFile(std::uint64_t bytes) {
    if (!currentCounted_) {
        completedBytes_ = Add(completedBytes_, bytes);
        currentCounted_ = true;
    }
    return View(0, 100);
}

ProgressView UpdateProgress::View(std::uint64_t currentBytes, std::optional<int> filePercent) const {
    const std::uint64_t received = Add(completedBytes_, currentBytes);
    return ProgressView{FileCountText(), CountText(received, transferSize_), filePercent,
                        Percent(received, transferSize_)};
}

}  // namespace common::update

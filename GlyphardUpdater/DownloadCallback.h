#pragma once
// The updater's download callback: every progress notification moves the window's counters;
// a download that grows past its listed size, or goes on once the update is cancelled, is
// aborted at its next notification.

#include <cstdint>

#include "GlyphardUpdater/UpdateView.h"
#include "common/net/ProgressCallback.h"
#include "common/update/UpdateProgress.h"

namespace glyphard::updater {

class DownloadCallback final : public common::ProgressCallback {
public:
    DownloadCallback(common::update::UpdateProgress& progress, IUpdateView& view, std::uint64_t listedSize)
        : progress_(progress), view_(view), listedSize_(listedSize) {}

    // The download was stopped because it went past its listed size.
    bool TooLarge() const { return tooLarge_; }

private:
    bool Step(ULONG received, ULONG total) override;

    common::update::UpdateProgress& progress_;
    IUpdateView& view_;
    std::uint64_t listedSize_;
    bool tooLarge_ = false;
};

}  // namespace glyphard::updater

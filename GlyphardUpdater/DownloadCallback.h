#pragma once
// The updater's download callback: every progress notification moves the window's counters,
// and once the update is cancelled the download is aborted at its next notification.

#include "UpdateView.h"
#include "net/ProgressCallback.h"
#include "update/UpdateProgress.h"

namespace glyphard::updater {

class DownloadCallback final : public common::ProgressCallback {
public:
    DownloadCallback(common::update::UpdateProgress& progress, IUpdateView& view) : progress_(progress), view_(view) {}

private:
    bool Step(ULONG received, ULONG total) override;

    common::update::UpdateProgress& progress_;
    IUpdateView& view_;
};

}  // namespace glyphard::updater

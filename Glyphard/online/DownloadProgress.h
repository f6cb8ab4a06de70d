#pragma once
// The main program's progress callback for downloads: the progress window follows the bytes.

#include <functional>

#include "common/net/ProgressCallback.h"

namespace glyphard::activation {
class IProgressView;
}

namespace glyphard::online {

// Moves a progress window with the bytes received, letting waiting messages through. Asks the
// download to stop when the program quits or the action that downloads is asked to stop (its
// stop check).
class DownloadProgress : public common::ProgressCallback {
public:
    explicit DownloadProgress(activation::IProgressView* progress) : m_progress(progress) {}

    // Asked at every progress step, after waiting messages were processed.
    void SetStopCheck(std::function<bool()> stop) { m_stop = std::move(stop); }
    // Whether the download was asked to stop (a quit message, or the stop check).
    bool StopRequested() const { return m_stopRequested; }

private:
    bool Step(ULONG received, ULONG total) override;

    activation::IProgressView* m_progress;
    std::function<bool()> m_stop;
    bool m_stopRequested = false;
};

// The progress window's scale: byte counts divided by 65,535 and kept to 16 bits.
int ProgressUnits(ULONG bytes);

}  // namespace glyphard::online

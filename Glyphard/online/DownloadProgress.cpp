#include "Glyphard/online/DownloadProgress.h"

#include "Glyphard/activation/ProgressView.h"
#include "winkit/MessagePump.h"

namespace glyphard::online {

// Integer division rounds down: 10,000,000 bytes give 152 units, and fewer than 65,535 give 0.
int ProgressUnits(ULONG bytes) { return static_cast<int>((bytes / 65535u) & 0xffffu); }

bool DownloadProgress::Step(ULONG received, ULONG total) {
    if (m_progress != nullptr) {
        m_progress->SetRange(0, ProgressUnits(total));
        m_progress->SetPos(ProgressUnits(received));
    }
    if (winkit::PumpWaitingMessages() && !(m_stop && m_stop())) return true;
    m_stopRequested = true;
    return false;
}

}  // namespace glyphard::online

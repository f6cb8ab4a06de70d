#include "DownloadProgress.h"

#include "ProgressView.h"
#include "winkit/MessagePump.h"

int ProgressUnits(ULONG bytes) { return static_cast<int>((bytes / 65535u) & 0xffffu); }

HRESULT STDMETHODCALLTYPE DownloadProgress::QueryInterface(REFIID, void** object) {
    if (object != nullptr) *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE DownloadProgress::OnProgress(ULONG progress, ULONG progressMax, ULONG, LPCWSTR) {
    if (m_progress != nullptr) {
        m_progress->SetRange(0, ProgressUnits(progressMax));
        m_progress->SetPos(ProgressUnits(progress));
    }
    if (winkit::PumpWaitingMessages() && !(m_stop && m_stop())) return S_OK;
    m_stopRequested = true;
    return E_ABORT;
}

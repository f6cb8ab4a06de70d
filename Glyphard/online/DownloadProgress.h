#pragma once
// The main program's progress callback for downloads: the progress window follows the bytes.

#include <windows.h>
#include <urlmon.h>

#include <functional>

class IProgressView;

// Moves a progress window with the bytes received. Lives on the stack of the downloading
// function, so it is not reference counted. Asks the download to stop when the program quits or
// the action that downloads is asked to stop (its stop check).
class DownloadProgress : public IBindStatusCallback {
public:
    explicit DownloadProgress(IProgressView* progress) : m_progress(progress) {}
    virtual ~DownloadProgress() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode, LPCWSTR statusText) override;
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return E_NOTIMPL; }

    // Asked at every progress step, after waiting messages were processed.
    void SetStopCheck(std::function<bool()> stop) { m_stop = std::move(stop); }
    // Whether the download was asked to stop (a quit message, or the stop check).
    bool StopRequested() const { return m_stopRequested; }

private:
    IProgressView* m_progress;
    std::function<bool()> m_stop;
    bool m_stopRequested = false;
};

// The progress window's scale: byte counts divided by 65,535 and kept to 16 bits.
int ProgressUnits(ULONG bytes);

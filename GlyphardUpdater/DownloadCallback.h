#pragma once
// The updater's download callback: every progress notification moves the window's counters,
// and once the update is cancelled the download is aborted at its next notification.

#include <windows.h>
#include <urlmon.h>

#include <mutex>

#include "UpdateView.h"
#include "update/UpdateProgress.h"

namespace glyphard::updater {

// Lives on the worker's stack for one download, so it is not reference counted.
class DownloadCallback final : public IBindStatusCallback {
public:
    DownloadCallback(update::UpdateProgress& progress, IUpdateView& view) : progress_(progress), view_(view) {}
    virtual ~DownloadCallback() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode, LPCWSTR statusText) override;
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

private:
    update::UpdateProgress& progress_;
    IUpdateView& view_;
};

}  // namespace glyphard::updater

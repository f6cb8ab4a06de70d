#pragma once
// The one download callback both programs build on: it answers the binding's questions and
// leaves each program only what a progress step means to it.

#include <windows.h>
#include <urlmon.h>

namespace common {

// Lives on the stack of the downloading function for one download, so it is not reference
// counted.
class ProgressCallback : public IBindStatusCallback {
public:
    virtual ~ProgressCallback() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IBindStatusCallback) {
            *object = static_cast<IBindStatusCallback*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnStartBinding(DWORD, IBinding*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetPriority(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnLowResource(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnProgress(ULONG progress, ULONG progressMax, ULONG, LPCWSTR) override {
        return Step(progress, progressMax) ? S_OK : E_ABORT;
    }
    HRESULT STDMETHODCALLTYPE OnStopBinding(HRESULT, LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetBindInfo(DWORD*, BINDINFO*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnDataAvailable(DWORD, DWORD, FORMATETC*, STGMEDIUM*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnObjectAvailable(REFIID, IUnknown*) override { return S_OK; }

protected:
    // One progress notification, `received` of `total` bytes (total 0 while unknown); false
    // aborts the download. Asked at every step of the transfer and, while nothing arrives, at
    // least every kDownloadStepMs (FileDownload.h), so that a stop is never kept waiting.
    virtual bool Step(ULONG received, ULONG total) = 0;
};

}  // namespace common

#include "DownloadCallback.h"

#include "UpdateCancel.h"

namespace glyphard::updater {

HRESULT STDMETHODCALLTYPE DownloadCallback::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IBindStatusCallback) {
        *object = static_cast<IBindStatusCallback*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE DownloadCallback::OnProgress(ULONG progress, ULONG progressMax, ULONG, LPCWSTR) {
    if (UpdateCancelled.load()) return E_ABORT;
    view_.ShowProgress(progress_.OnProgress(progress, progressMax));
    return S_OK;
}

}  // namespace glyphard::updater

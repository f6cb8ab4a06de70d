/*
 * Answers the calls an embedded browser control makes to its container: which window it lives in,
 * which area it may fill and where its events go. One object stands behind all the interfaces, so
 * QueryInterface hands out different base pointers to the same instance and a single reference
 * count decides its life. Of the events, only document complete reaches the callback. Disconnect
 * empties the window and the callback but leaves the count alone, so a control that still holds
 * references can go on calling.
 */
#include "WebHostSite.h"

#include <exdispid.h>

namespace glyphard {

namespace {
// DWebBrowserEvents2, the browser's event interface.
constexpr IID kBrowserEvents = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};
}  // namespace

WebHostSite::WebHostSite(HWND host, std::function<void()> onDocumentComplete)
    : host_(host), onDocumentComplete_(std::move(onDocumentComplete)) {}

STDMETHODIMP WebHostSite::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // Each base brings its own IUnknown, so a direct cast would be ambiguous. COM compares objects
    // by their IUnknown pointer, so that request must get the same base each time.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite)) {
        *object = static_cast<IOleClientSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleWindow) || IsEqualIID(iid, IID_IOleInPlaceSite)) {
        *object = static_cast<IOleInPlaceSite*>(this);
    } else if (IsEqualIID(iid, IID_IOleInPlaceUIWindow) || IsEqualIID(iid, IID_IOleInPlaceFrame)) {
        *object = static_cast<IOleInPlaceFrame*>(this);
    } else if (IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kBrowserEvents)) {
        *object = static_cast<IDispatch*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) WebHostSite::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }

STDMETHODIMP_(ULONG) WebHostSite::Release() {
    // The count starts at 1 for the creator, who owes one Release. The result is kept in a local
    // because members are gone after the delete.
    const LONG left = ::InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP WebHostSite::GetContainer(IOleContainer** container) {
    if (container != nullptr) *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP WebHostSite::GetWindow(HWND* window) {
    if (window == nullptr) return E_POINTER;
    *window = host_;
    return host_ != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP WebHostSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                           LPRECT position, LPRECT clip, LPOLEINPLACEFRAMEINFO info) {
    if (frame == nullptr || document == nullptr || position == nullptr || clip == nullptr || info == nullptr) {
        return E_POINTER;
    }
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The frame pointer goes out as a counted reference, which the caller releases.
    AddRef();
    *document = nullptr;
    ::GetClientRect(host_, position);
    *clip = *position;
    info->fMDIApp = FALSE;
    info->hwndFrame = ::GetAncestor(host_, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

STDMETHODIMP WebHostSite::GetTypeInfoCount(UINT* count) {
    if (count != nullptr) *count = 0;
    return S_OK;
}

STDMETHODIMP WebHostSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    if (id == DISPID_DOCUMENTCOMPLETE && onDocumentComplete_) onDocumentComplete_();
    return S_OK;
}

void WebHostSite::Disconnect() {
    host_ = nullptr;
    onDocumentComplete_ = nullptr;
}

}  // namespace glyphard

/*
 * Hosts the web browser control in a window and rules on where its page may go. The control
 * obtains the OLE interfaces through QueryInterface and reports its events through Invoke, which
 * unpacks the arguments and passes them to a handler. The handlers ask DecidePageEvent for a
 * verdict against home_, then cancel the event, log a refusal or call back into the host. The
 * object is reference counted and can outlive its window, so the host calls Disconnect before the
 * window goes.
 */
#include "Glyphard/skin/WebHostSite.h"

#include <exdispid.h>

#include "common/log/Log.h"

using common::WriteLog;

namespace glyphard {

namespace {
// DWebBrowserEvents2, the browser's event interface.
constexpr IID kBrowserEvents = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};

// The event's arguments come last first: `index` counts from the last one. Each reader checks
// the kind the control sends and gives nothing for another.
VARIANT* Argument(DISPPARAMS& params, UINT index) {
    // With seven arguments, index 0 is the last one sent, index 6 the first, and index 7 gives
    // null.
    return params.rgvarg != nullptr && index < params.cArgs ? &params.rgvarg[index] : nullptr;
}

std::wstring TextArgument(DISPPARAMS& params, UINT index) {
    VARIANT* argument = Argument(params, index);
    // One level of VARIANT reference is unwrapped, so text sent directly and text sent by
    // reference read alike.
    if (argument != nullptr && V_VT(argument) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(argument) != nullptr) {
        argument = V_VARIANTREF(argument);
    }
    if (argument == nullptr || V_VT(argument) != VT_BSTR || V_BSTR(argument) == nullptr) return {};
    // The length comes from the BSTR itself, so a null character inside the text does not cut it
    // short.
    return std::wstring(V_BSTR(argument), ::SysStringLen(V_BSTR(argument)));
}

VARIANT_BOOL* CancelArgument(DISPPARAMS& params, UINT index) {
    VARIANT* argument = Argument(params, index);
    if (argument == nullptr || V_VT(argument) != (VT_BYREF | VT_BOOL)) return nullptr;
    // This points at the sender's own flag; writing VARIANT_TRUE through it is what stops the
    // event.
    return V_BOOLREF(argument);
}

const wchar_t* EventName(PageEvent event) {
    switch (event) {
    case PageEvent::kNavigation: return L"link";
    case PageEvent::kFrameNavigation: return L"frame";
    case PageEvent::kArrival: return L"arrival";
    case PageEvent::kNewWindow: return L"new window";
    case PageEvent::kDownload: return L"download";
    }
    return L"";
}

}  // namespace

WebHostSite::WebHostSite(HWND host, WebHostEvents events) : host_(host), events_(std::move(events)) {}

WebHostSite::~WebHostSite() {
    if (topBrowser_ != nullptr) topBrowser_->Release();
}

// Keeps the object's IUnknown pointer, because COM guarantees a stable pointer for that interface
// alone and IsTopBrowser compares by pointer. QueryInterface has already added the reference held
// here until the next call or the destructor. Null or a failed query clears it, and every event
// then counts as the page's own.
void WebHostSite::SetTopBrowser(IUnknown* browser) {
    IUnknown* identity = nullptr;
    if (browser != nullptr && FAILED(browser->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) {
        identity = nullptr;
    }
    if (topBrowser_ != nullptr) topBrowser_->Release();
    topBrowser_ = identity;
}

STDMETHODIMP WebHostSite::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    // IUnknown is inherited through several bases, so it must go out through the same one each
    // time: COM compares objects by this pointer.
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
    const LONG left = ::InterlockedDecrement(&references_);
    // The count starts at 1 for the creator, so the object lives until the creator has released it
    // too. The result is returned from a local because no member may be read after the delete.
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
    // The frame handed out is this same object, and the caller will release it, so it needs a
    // reference of its own.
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

STDMETHODIMP WebHostSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
    // Handled before the check of params because no argument is read. The browser is not compared
    // either, so a frame's completion is reported like the top page's.
    if (id == DISPID_DOCUMENTCOMPLETE) {
        if (events_.documentComplete) events_.documentComplete();
        return S_OK;
    }
    if (params == nullptr) return S_OK;
    switch (id) {
    case DISPID_BEFORENAVIGATE2: OnBeforeNavigate(*params); break;
    case DISPID_NAVIGATECOMPLETE2: OnArrival(*params); break;
    // NewWindow2, which comes first, carries no address: NewWindow3 decides.
    case DISPID_NEWWINDOW3: OnNewWindow(*params); break;
    case DISPID_FILEDOWNLOAD: OnDownload(*params); break;
    default: break;
    }
    return S_OK;
}

bool WebHostSite::IsTopBrowser(const VARIANT& browser) const {
    if (topBrowser_ == nullptr) return true;  // no frames known: every event is the page's own
    if (V_VT(&browser) != VT_DISPATCH || V_DISPATCH(&browser) == nullptr) return false;
    IUnknown* identity = nullptr;
    if (FAILED(V_DISPATCH(&browser)->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) return false;
    const bool top = identity == topBrowser_;
    // The query added a reference that only the comparison needed; the pointer value has already
    // been used.
    identity->Release();
    return top;
}

// Carries out the verdict on an event that can still be stopped. An allowed address is remembered
// for OnDownload and the cancel flag stays as it was. For any other verdict the flag is set first,
// then a refusal is logged, or the address goes to openOutside if the host supplied that callback.
void WebHostSite::Redirect(PageEvent event, const std::wstring& address, VARIANT_BOOL* cancel) {
    const PageAction action = DecidePageEvent(event, address, home_);
    if (action == PageAction::kAllow) {
        allowed_ = address;
        return;
    }
    if (cancel != nullptr) *cancel = VARIANT_TRUE;
    if (action == PageAction::kRefuse) {
        WriteLog(L"[CExplorer1] %ls refused : %ls", EventName(event), address.c_str());
    } else if (events_.openOutside) {
        events_.openOutside(address);
    }
}

// BeforeNavigate2(browser, address, flags, frame name, post data, headers, cancel).
void WebHostSite::OnBeforeNavigate(DISPPARAMS& params) {
    // Of the seven arguments the browser is first, hence index 6, the address second, hence 5, and
    // cancel last, hence 0.
    VARIANT* browser = Argument(params, 6);
    VARIANT_BOOL* cancel = CancelArgument(params, 0);
    if (browser == nullptr || cancel == nullptr) return;
    const PageEvent event = IsTopBrowser(*browser) ? PageEvent::kNavigation : PageEvent::kFrameNavigation;
    Redirect(event, TextArgument(params, 5), cancel);
}

// NavigateComplete2(browser, address): a redirection the control followed on its own ends here.
void WebHostSite::OnArrival(DISPPARAMS& params) {
    VARIANT* browser = Argument(params, 1);
    if (browser == nullptr || !IsTopBrowser(*browser)) return;
    const std::wstring address = TextArgument(params, 0);
    // This event has no cancel flag, so Redirect does not fit: the page is already there and the
    // host can only be asked to leave it.
    if (DecidePageEvent(PageEvent::kArrival, address, home_) == PageAction::kAllow) return;
    WriteLog(L"[CExplorer1] %ls refused : %ls", EventName(PageEvent::kArrival), address.c_str());
    if (events_.leavePage) events_.leavePage();
}

// NewWindow3(window, cancel, flags, referring address, address).
void WebHostSite::OnNewWindow(DISPPARAMS& params) {
    VARIANT_BOOL* cancel = CancelArgument(params, 3);
    if (cancel == nullptr) return;
    Redirect(PageEvent::kNewWindow, TextArgument(params, 0), cancel);
}

// FileDownload(active document, cancel): the address is the navigation just let go.
void WebHostSite::OnDownload(DISPPARAMS& params) {
    VARIANT* document = Argument(params, 1);
    VARIANT_BOOL* cancel = CancelArgument(params, 0);
    if (cancel == nullptr) return;
    // A page to show, not a file to save.
    if (document != nullptr && V_VT(document) == VT_BOOL && V_BOOL(document) != VARIANT_FALSE) return;
    // FileDownload carries no address, so the remembered one is judged again, this time as a
    // download; having passed as a link does not settle it.
    Redirect(PageEvent::kDownload, allowed_, cancel);
}

// The control may still hold references after the window is gone. Emptying events_ makes each
// callback test fail, and GetWindow answers E_FAIL from then on. The top browser's reference stays
// until the destructor or another SetTopBrowser.
void WebHostSite::Disconnect() {
    host_ = nullptr;
    events_ = {};
}

}  // namespace glyphard

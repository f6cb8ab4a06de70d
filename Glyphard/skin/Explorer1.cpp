#include "Glyphard/skin/Explorer1.h"

#include <algorithm>
#include <vector>

#include "Glyphard/skin/WebHostSite.h"
#include "common/log/Log.h"
#include "winkit/DesktopShellOpen.h"

using common::WriteLog;

namespace glyphard {
namespace {

// {8856F961-340A-11D0-A96B-00C04FD705A2}: the system web browser control.
constexpr CLSID kWebBrowserClass = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
constexpr IID kWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};
constexpr IID kBrowserEvents = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};
constexpr wchar_t kHostClass[] = L"GlyphardWebHost";
// Posted to the host after an event of the control: the page arrived where it may not be, and
// addresses wait for the user's browser (asking the desktop's shell is a call to another
// process, not to be made inside the control's event).
constexpr UINT kLeavePageMessage = WM_APP + 1;
constexpr UINT kOpenOutsideMessage = WM_APP + 2;

// The thread's live hosts, and the message hook that filters for them while any exists.
std::vector<CExplorer1*>& Hosts() {
    static std::vector<CExplorer1*> hosts;
    return hosts;
}
HHOOK messageHook = nullptr;

LRESULT CALLBACK FilterHook(int code, WPARAM wParam, LPARAM lParam) {
    // PM_NOREMOVE peeks are left alone: the same message comes by again when it is really taken,
    // and the filter would otherwise see it twice.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        MSG* message = reinterpret_cast<MSG*>(lParam);
        for (CExplorer1* host : Hosts()) {
            if (host->FilterMessage(*message)) {
                // A WH_GETMESSAGE hook cannot drop a message, only change it; WM_NULL is one that
                // windows ignore.
                message->message = WM_NULL;
                break;
            }
        }
    }
    return ::CallNextHookEx(messageHook, code, wParam, lParam);
}

void AddHost(CExplorer1* host) {
    Hosts().push_back(host);
    if (messageHook == nullptr) {
        messageHook = ::SetWindowsHookExW(WH_GETMESSAGE, &FilterHook, nullptr, ::GetCurrentThreadId());
    }
}

void RemoveHost(CExplorer1* host) {
    auto& hosts = Hosts();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), host), hosts.end());
    if (hosts.empty() && messageHook != nullptr) {
        ::UnhookWindowsHookEx(messageHook);
        messageHook = nullptr;
    }
}

}  // namespace

// Press, move, release, move gives false, true, false, false: the press sets leftHeld, so the
// first move is swallowed, and the release clears it. The press and the release still reach the
// page, so links can be clicked.
bool WebPageSwallows(UINT message, bool& leftHeld) {
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return true;  // the page's context menu never opens
    case WM_LBUTTONDOWN:
        leftHeld = true;
        return false;
    case WM_LBUTTONUP:
        leftHeld = false;
        return false;
    case WM_MOUSEMOVE:
        return leftHeld;  // no drag-selection, no dragging out of the page
    default:
        return false;
    }
}

CExplorer1::~CExplorer1() {
    // The control is closed while its host window still exists. Destroy follows here and not in
    // the base destructor, where HandleMessage would no longer reach this class.
    DestroyBrowser();
    Destroy();
}

bool CExplorer1::Create(HWND parent, int id, const RECT& bounds) {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    winkit::WindowClassArgs args;
    args.name = kHostClass;
    if (!RegisterClass(instance, args)) return false;
    winkit::CreateArgs create;
    create.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // The parent may be served by another thread that waits for this one when the host goes.
    create.exStyle = WS_EX_NOPARENTNOTIFY;
    create.parent = parent;
    create.bounds = bounds;
    if (!winkit::Window::Create(instance, kHostClass, create)) return false;
    ::SetWindowLongPtrW(Handle(), GWLP_ID, id);
    AddHost(this);
    CreateBrowser();
    return true;
}

bool CExplorer1::CreateInPlaceOf(HWND dialog, int id) {
    HWND placeholder = ::GetDlgItem(dialog, id);
    if (placeholder == nullptr) return false;
    // The rectangle must be read before the placeholder goes. Its two corners are converted
    // together from screen to dialog client pixels, and destroying the old item leaves the id free
    // for the host.
    RECT bounds{};
    ::GetWindowRect(placeholder, &bounds);
    ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&bounds), 2);
    ::DestroyWindow(placeholder);
    return Create(dialog, id, bounds);
}

void CExplorer1::CreateBrowser() {
    oleStarted_ = SUCCEEDED(::OleInitialize(nullptr));
    if (FAILED(::CoCreateInstance(kWebBrowserClass, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                  reinterpret_cast<void**>(&object_)))) {
        object_ = nullptr;
        return;  // no browser here: the host stays empty and hidden
    }
    WebHostEvents events;
    events.documentComplete = [this] { ++documentsCompleted_; };
    HWND host = Handle();
    events.openOutside = [this, host](const std::wstring& address) {
        outside_.push_back(address);
        ::PostMessageW(host, kOpenOutsideMessage, 0, 0);
    };
    events.leavePage = [host] { ::PostMessageW(host, kLeavePageMessage, 0, 0); };
    site_ = new WebHostSite(host, std::move(events));
    object_->SetClientSite(site_);
    RECT client{};
    ::GetClientRect(Handle(), &client);
    if (FAILED(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, Handle(), &client))) {
        DestroyBrowser();
        return;
    }
    IWebBrowser2* browser = nullptr;
    if (SUCCEEDED(object_->QueryInterface(kWebBrowser2, reinterpret_cast<void**>(&browser)))) {
        browser_.Attach(browser);
        site_->SetTopBrowser(browser);
        browser->Release();
    }
    IConnectionPointContainer* points = nullptr;
    if (SUCCEEDED(object_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points)))) {
        if (SUCCEEDED(points->FindConnectionPoint(kBrowserEvents, &events_))) {
            if (FAILED(events_->Advise(static_cast<IDispatch*>(site_), &eventsCookie_))) {
                events_->Release();
                events_ = nullptr;
            }
        }
        points->Release();
    }
}

// Reached from the destructor, from WM_DESTROY and after a failed activation; the cleared pointers
// leave a second run nothing to do. Events stop first, then the control is closed and drops its
// site, and OLE ends last, once the COM pointers held here are released.
void CExplorer1::DestroyBrowser() {
    RemoveHost(this);
    browser_.Release();
    if (events_ != nullptr) {
        events_->Unadvise(eventsCookie_);
        events_->Release();
        events_ = nullptr;
    }
    if (object_ != nullptr) {
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
        object_->Release();
        object_ = nullptr;
    }
    if (site_ != nullptr) {
        site_->Disconnect();
        site_->Release();
        site_ = nullptr;
    }
    if (oleStarted_) ::OleUninitialize();
    oleStarted_ = false;
}

// Never with the program's own rights: without the desktop's shell the address stays unopened.
void CExplorer1::OpenOutside() {
    std::vector<std::wstring> addresses;
    addresses.swap(outside_);
    for (const std::wstring& address : addresses) {
        if (!winkit::OpenThroughDesktopShell(address)) {
            WriteLog(L"[CExplorer1] the desktop's shell cannot open %ls in the user's browser; not opened",
                     address.c_str());
        }
    }
}

bool CExplorer1::Navigate(const std::wstring& address) {
    if (site_ != nullptr) site_->SetHome(address);
    const bool asked = browser_.Navigate(address);
    if (Handle() != nullptr) ::ShowWindow(Handle(), asked ? SW_SHOW : SW_HIDE);
    return asked;
}

bool CExplorer1::FilterMessage(const MSG& message) {
    if (Handle() == nullptr || message.hwnd == nullptr) return false;
    // The control puts windows of its own inside the host; IsChild covers descendants at any
    // depth.
    if (message.hwnd != Handle() && !::IsChild(Handle(), message.hwnd)) return false;
    return WebPageSwallows(message.message, leftHeld_);
}

LRESULT CExplorer1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (browser_.Exists()) {
            IOleInPlaceObject* inPlace = nullptr;
            if (object_ != nullptr &&
                SUCCEEDED(object_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)))) {
                RECT client{};
                ::GetClientRect(Handle(), &client);
                inPlace->SetObjectRects(&client, &client);
                inPlace->Release();
            }
        }
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case kLeavePageMessage:
        browser_.ShowEmptyPage();
        return 0;
    case kOpenOutsideMessage:
        OpenOutside();
        return 0;
    case WM_DESTROY:
        DestroyBrowser();
        return 0;
    default:
        return winkit::Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace glyphard

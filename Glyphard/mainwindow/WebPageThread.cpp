#include "Glyphard/mainwindow/WebPageThread.h"

#include "Glyphard/skin/Explorer1.h"

namespace glyphard {
namespace {

constexpr UINT kWishMessage = WM_APP + 1;  // posted to the thread: a new wish waits
constexpr DWORD kEndDeadlineMs = 10000;

}  // namespace

bool WebPageThread::Start(HWND dialog, int id, std::function<bool()> online) {
    HWND placeholder = ::GetDlgItem(dialog, id);
    if (placeholder == nullptr) return false;
    ::GetWindowRect(placeholder, &bounds_);
    ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&bounds_), 2);
    parent_ = dialog;
    id_ = id;
    online_ = std::move(online);
    thread_.reset(::CreateThread(nullptr, 0, &WebPageThread::Run, this, 0, &threadId_));
    if (!thread_) return false;
    ::DestroyWindow(placeholder);
    return true;
}

WebPageThread::~WebPageThread() {
    if (!thread_) return;
    {
        std::lock_guard<std::mutex> lock(wishGuard_);
        wish_.quit = true;
    }
    Wake();
    // The host's going may send to this thread (the focus, for one): that is answered while
    // waiting.
    const ULONGLONG deadline = ::GetTickCount64() + kEndDeadlineMs;
    HANDLE thread = thread_.get();
    while (::GetTickCount64() < deadline) {
        const DWORD left = static_cast<DWORD>(deadline - ::GetTickCount64());
        if (::MsgWaitForMultipleObjects(1, &thread, FALSE, left, QS_SENDMESSAGE) != WAIT_OBJECT_0 + 1) break;
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void WebPageThread::Navigate(const std::wstring& address) {
    {
        std::lock_guard<std::mutex> lock(wishGuard_);
        wish_.address = address;
        wish_.addressChanged = true;
    }
    Wake();
}

void WebPageThread::Show(bool shown) {
    {
        std::lock_guard<std::mutex> lock(wishGuard_);
        wish_.shown = shown;
    }
    Wake();
}

// Fails while the thread has no queue yet: it reads the wish once it has one.
void WebPageThread::Wake() {
    if (threadId_ != 0) ::PostThreadMessageW(threadId_, kWishMessage, 0, 0);
}

WebPageThread::Wish WebPageThread::TakeWish() {
    std::lock_guard<std::mutex> lock(wishGuard_);
    Wish wish = wish_;
    wish_.addressChanged = false;
    return wish;
}

DWORD WINAPI WebPageThread::Run(void* self) {
    static_cast<WebPageThread*>(self)->Serve();
    return 0;
}

void WebPageThread::Serve() {
    MSG message;
    ::PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // the thread's queue
    {
        std::lock_guard<std::mutex> lock(wishGuard_);
        if (wish_.quit) return;
    }

    CExplorer1 page;
    std::wstring address;
    bool addressPending = false;
    bool asked = false;  // the control was asked for the address
    bool shown = false;
    for (;;) {
        const Wish wish = TakeWish();
        if (wish.quit) break;
        if (wish.addressChanged) {
            address = wish.address;
            addressPending = true;
        }
        // Offline the page's area keeps the skin's picture.
        const bool online = wish.shown && online_ && online_();
        if (online && page.Handle() == nullptr && page.Create(parent_, id_, bounds_)) host_ = page.Handle();
        if (online && addressPending && page.Handle() != nullptr) {
            asked = page.Navigate(address);
            shown = asked;
            addressPending = false;
        }
        const bool show = online && asked;
        if (page.Handle() != nullptr && show != shown) {
            ::ShowWindow(page.Handle(), show ? SW_SHOWNA : SW_HIDE);
            shown = show;
        }
        // Served until the next wish.
        bool woken = false;
        while (!woken && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (message.hwnd == nullptr && message.message == kWishMessage) {
                woken = true;
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (!woken) break;  // WM_QUIT
    }
    host_ = nullptr;
}

}  // namespace glyphard

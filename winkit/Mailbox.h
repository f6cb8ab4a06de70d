#pragma once
// A message-only window of the creating thread that runs a handler for each message posted to
// it. Worker threads report to their owner this way (PostMessage never waits for the window),
// and a window can put work behind the messages already waiting.

#include <windows.h>

#include <functional>
#include <map>

#include "winkit/Window.h"

namespace winkit {

class Mailbox : public Window {
public:
    using Handler = std::function<void(WPARAM, LPARAM)>;

    bool Open() {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        WindowClassArgs windowClass;
        windowClass.name = L"winkit.Mailbox";
        if (!RegisterClass(instance, windowClass)) return false;
        CreateArgs args;
        args.style = 0;
        args.parent = HWND_MESSAGE;
        return Handle() != nullptr || Create(instance, windowClass.name, args);
    }
    // Messages from WM_APP on are the caller's to choose.
    void On(UINT message, Handler handler) { handlers_[message] = std::move(handler); }
    // From any thread; false when the window is gone or the queue is full.
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return Handle() != nullptr && ::PostMessageW(Handle(), message, wParam, lParam) != FALSE;
    }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        auto handler = handlers_.find(message);
        if (handler == handlers_.end()) return Window::HandleMessage(message, wParam, lParam);
        // A handler may replace handlers while it runs.
        Handler run = handler->second;
        run(wParam, lParam);
        return 0;
    }

private:
    std::map<UINT, Handler> handlers_;
};

}  // namespace winkit

#pragma once
// A notification-area icon that is removed again when the object goes.

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

namespace winkit {

class TrayIcon {
public:
    TrayIcon() = default;
    ~TrayIcon() { Remove(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon; false when the shell's notification area refuses it (it may not exist yet).
    bool Add(HWND window, UINT id, UINT callbackMessage, HICON icon, const wchar_t* tip) {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = window;
        data.uID = id;
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = callbackMessage;
        data.hIcon = icon;
        std::wcsncpy(data.szTip, tip, sizeof(data.szTip) / sizeof(wchar_t) - 1);
        if (!::Shell_NotifyIconW(NIM_ADD, &data)) return false;
        window_ = window;
        id_ = id;
        return true;
    }
    void Remove() {
        if (window_ == nullptr) return;
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof(data);
        data.hWnd = window_;
        data.uID = id_;
        ::Shell_NotifyIconW(NIM_DELETE, &data);
        window_ = nullptr;
    }
    bool Added() const noexcept { return window_ != nullptr; }

private:
    HWND window_ = nullptr;
    UINT id_ = 0;
};

}  // namespace winkit

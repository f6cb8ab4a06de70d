#pragma once
// The main window's notification-area icon: adding it (retried every 10 seconds by timer 3
// while the shell's notification area refuses it), its mouse messages and its menu 176.
// Adding waits for the shell to answer (under Wine, hundreds of milliseconds), so it is done by
// a thread of its own: the window answers meanwhile.

#include <windows.h>

#include <functional>
#include <thread>

#include "winkit/Handles.h"
#include "winkit/Mailbox.h"
#include "winkit/TrayIcon.h"

namespace glyphard {

class TrayIconController {
public:
    TrayIconController() = default;
    ~TrayIconController();
    TrayIconController(const TrayIconController&) = delete;
    TrayIconController& operator=(const TrayIconController&) = delete;

    // `show` runs on a double click of the icon.
    void Init(HWND window, std::function<void()> show);

    // AddTrayIcon: on failure timer 3 is started. The icon is there a moment later.
    void Add();
    // Timer 3: stop it and try again.
    void OnRetryTimer();
    // The shell was restarted ("TaskbarCreated"): its notification area forgot the icon.
    void OnTaskbarCreated();
    void Remove();
    bool Added() const noexcept { return icon_.Added(); }

    // Loads menu 176 (step 18 of the start-up).
    void LoadMenu();
    // WM_USER+1; the message's answer.
    LRESULT OnIconMessage(LPARAM mouseMessage);

private:
    void OpenMenu();
    void OnAdded(bool added);
    void JoinAdder();

    HWND window_ = nullptr;
    std::function<void()> show_;
    winkit::TrayIcon icon_;  // written by the adder until it is joined
    winkit::IconHandle picture_;
    winkit::Mailbox mailbox_;
    std::thread adder_;
    HMENU menu_ = nullptr;
};

}  // namespace glyphard

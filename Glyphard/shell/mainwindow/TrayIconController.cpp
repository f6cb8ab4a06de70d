#include "TrayIconController.h"

#include "AppFileNames.h"
#include "parts/MainWindowHost.h"
#include "resource.h"

namespace glyphard {
namespace {

constexpr UINT kTrayRetryMs = 10000;

}  // namespace

TrayIconController::~TrayIconController() {
    Remove();
    if (menu_ != nullptr) ::DestroyMenu(menu_);
}

void TrayIconController::Init(HWND window, std::function<void()> show) {
    window_ = window;
    show_ = std::move(show);
    picture_.reset(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_GLYPHARD),
                                                   IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                   ::GetSystemMetrics(SM_CYSMICON), 0)));
}

void TrayIconController::Add() {
    if (icon_.Added()) return;
    if (!icon_.Add(window_, IDR_TRAY_MENU, kTrayIconMessage, picture_.get(), kAppName)) {
        // Right after log-on the shell's notification area may not exist yet.
        ::SetTimer(window_, kTrayRetryTimer, kTrayRetryMs, nullptr);
    }
}

void TrayIconController::OnRetryTimer() {
    ::KillTimer(window_, kTrayRetryTimer);
    Add();
}

void TrayIconController::OnTaskbarCreated() {
    icon_.Remove();
    Add();
}

void TrayIconController::Remove() {
    ::KillTimer(window_, kTrayRetryTimer);
    icon_.Remove();
}

void TrayIconController::LoadMenu() {
    if (menu_ == nullptr) menu_ = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TRAY_MENU));
}

LRESULT TrayIconController::OnIconMessage(LPARAM mouseMessage) {
    switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONDBLCLK:
        if (show_) show_();
        break;
    case WM_RBUTTONUP:
        OpenMenu();
        break;
    default:
        break;
    }
    return 1;
}

void TrayIconController::OpenMenu() {
    LoadMenu();
    HMENU popup = menu_ != nullptr ? ::GetSubMenu(menu_, 0) : nullptr;
    if (popup == nullptr) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Without the foreground the menu would not close when the user clicks elsewhere, and
    // without the message after it the next click on the icon would not open it again.
    ::SetForegroundWindow(window_);
    ::TrackPopupMenu(popup, TPM_RIGHTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window_, nullptr);
    ::PostMessageW(window_, WM_NULL, 0, 0);
}

}  // namespace glyphard

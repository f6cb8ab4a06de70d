#include "Glyphard/mainwindow/TrayIconController.h"

#include "common/settings/AppFileNames.h"
#include "Glyphard/parts/IMainWindowHost.h"
#include "Glyphard/res/resource.h"

using common::kAppName;

namespace glyphard {
namespace {

constexpr UINT kTrayRetryMs = 10000;
constexpr UINT kAddedMessage = WM_APP + 1;  // of the mailbox; wParam: the icon was added

}  // namespace

TrayIconController::~TrayIconController() {
    Remove();
    JoinAdder();
    if (menu_ != nullptr) ::DestroyMenu(menu_);
}

void TrayIconController::Init(HWND window, std::function<void()> show) {
    window_ = window;
    show_ = std::move(show);
    picture_.reset(static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_GLYPHARD),
                                                   IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                   ::GetSystemMetrics(SM_CYSMICON), 0)));
    mailbox_.Open();
    mailbox_.On(kAddedMessage, [this](WPARAM added, LPARAM) { OnAdded(added != 0); });
}

void TrayIconController::Add() {
    if (adder_.joinable() || icon_.Added()) return;
    HWND window = window_;
    HICON picture = picture_.get();
    adder_ = std::thread([this, window, picture] {
        const bool added = icon_.Add(window, IDR_TRAY_MENU, kTrayIconMessage, picture, kAppName);
        mailbox_.Post(kAddedMessage, added ? 1 : 0);
    });
}

void TrayIconController::OnAdded(bool added) {
    JoinAdder();
    // Right after log-on the shell's notification area may not exist yet.
    if (!added) ::SetTimer(window_, kTrayRetryTimer, kTrayRetryMs, nullptr);
}

void TrayIconController::JoinAdder() {
    if (adder_.joinable()) adder_.join();
}

void TrayIconController::OnRetryTimer() {
    ::KillTimer(window_, kTrayRetryTimer);
    Add();
}

void TrayIconController::OnTaskbarCreated() {
    JoinAdder();
    icon_.Remove();
    Add();
}

void TrayIconController::Remove() {
    ::KillTimer(window_, kTrayRetryTimer);
    // An icon being added is removed once it is there.
    JoinAdder();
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

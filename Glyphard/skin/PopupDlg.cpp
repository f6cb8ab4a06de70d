#include "Glyphard/skin/PopupDlg.h"

#include <windowsx.h>

#include <cwchar>

#include "Glyphard/res/resource.h"
#include "winkit/MessagePump.h"
#include "winkit/Placement.h"

namespace glyphard {
namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 364;
constexpr RECT kBrowser{12, 34, 12 + 476, 34 + 298};
constexpr DWORD kAgreementWaitMs = 5000;

// Converts to UTF-8 first and then escapes byte by byte, so one character can give several
// escapes: "a b" becomes "a%20b" and "é" becomes "%C3%A9". Empty text gives an empty result.
std::wstring PercentEncode(const std::wstring& text) {
    std::wstring encoded;
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    for (unsigned char c : bytes) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            encoded += static_cast<wchar_t>(c);
        } else {
            // Exactly a percent sign, two hex digits and the terminator.
            wchar_t escape[4];
            std::swprintf(escape, 4, L"%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

}  // namespace

std::wstring PopupAgreementAddress(const std::wstring& webRoot, const std::wstring& userId) {
    return webRoot + L"/popup/agree.asp?userid=" + PercentEncode(userId) + L"&agree=Y";
}

INT_PTR CPopupDlg::DoModal(HWND owner) { return RunModal(::GetModuleHandleW(nullptr), IDD_POPUP, owner); }

bool CPopupDlg::InCloseArea(POINT client) const { return ::PtInRect(&kCloseArea, client) != FALSE; }

BOOL CPopupDlg::OnInitDialog() {
    face_.reset(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_POPUP_BACKGROUND),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    ::SetWindowTextW(Window(), L"공지사항");
    ::SetWindowPos(Window(), nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    browser_.CreateInPlaceOf(Window(), IDC_POPUP_BROWSER);
    ::SetWindowPos(browser_.Handle(), nullptr, kBrowser.left, kBrowser.top, kBrowser.right - kBrowser.left,
                   kBrowser.bottom - kBrowser.top, SWP_NOZORDER | SWP_NOACTIVATE);
    approve_.LoadImages(IDP_POPUP_APPROVE, IDP_POPUP_APPROVE_HOVER);
    approve_.Attach(Window(), IDC_POPUP_APPROVE);
    close_.LoadImages(IDP_POPUP_CLOSE, IDP_POPUP_CLOSE_HOVER);
    close_.Attach(Window(), IDC_POPUP_CLOSE);
    ::SetWindowPos(approve_.Window(), nullptr, 316, 338, 80, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(close_.Window(), nullptr, 408, 338, 80, 20, SWP_NOZORDER | SWP_NOACTIVATE);

    // Centring comes after the resize because it depends on the final window size.
    winkit::CentreOver(Window(), ::GetWindow(Window(), GW_OWNER));
    browser_.Navigate(noticeAddress_);
    return TRUE;
}

void CPopupDlg::Approve() {
    // approving_ is not cleared again, so a dialog object sends at most one agreement request.
    if (approving_ || closedByUser_) return;
    approving_ = true;
    // The count is taken before navigating, so a page that completes quickly still raises it above
    // the starting value. The wait ends on that rise, on a user close or after 5000 ms, and a
    // timeout still counts as approval.
    const int before = browser_.DocumentsCompleted();
    if (browser_.Navigate(PopupAgreementAddress(webRoot_, userId_))) {
        // The agreement is a page request: give it the chance to reach the service before the
        // window (and the control with it) goes.
        winkit::PumpUntil([&] { return closedByUser_ || browser_.DocumentsCompleted() > before; },
                          kAgreementWaitMs);
    }
    // A close during the wait has already ended the dialog with IDCANCEL; ending it again here
    // would replace that result with IDOK.
    if (!closedByUser_) EndModal(IDOK);
}

void CPopupDlg::CloseByUser() {
    // Set before EndModal, so that an Approve still waiting further up the stack stops and leaves
    // the result alone.
    closedByUser_ = true;
    EndModal(IDCANCEL);
}

INT_PTR CPopupDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (face_) {
            BITMAP info{};
            ::GetObjectW(face_.get(), sizeof(info), &info);
            winkit::MemoryDc memory(::CreateCompatibleDC(dc));
            winkit::SelectGuard selected(memory.get(), face_.get());
            ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory.get(), 0, 0, SRCCOPY);
        }
        return DialogResult(Window(), message, TRUE);
    }
    case WM_SETCURSOR: {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ::ScreenToClient(Window(), &cursor);
        // wParam is the window under the cursor; over the buttons or the browser, they keep their
        // own cursors.
        if (reinterpret_cast<HWND>(wParam) != Window()) return FALSE;
        ::SetCursor(::LoadCursorW(nullptr, InCloseArea(cursor) ? IDC_HAND : IDC_ARROW));
        return DialogResult(Window(), message, TRUE);
    }
    case WM_LBUTTONDOWN: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (InCloseArea(point)) {
            // Pressing only arms the close box. Capture brings the release here even when the
            // mouse has left the window, and the box closes only if the release is inside it too,
            // so sliding off cancels.
            closeArmed_ = true;
            ::SetCapture(Window());
        } else {
            winkit::DragByFace(Window(), lParam);
        }
        return TRUE;
    }
    case WM_LBUTTONUP: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const bool armed = closeArmed_;
        closeArmed_ = false;
        if (::GetCapture() == Window()) ::ReleaseCapture();
        if (armed && InCloseArea(point)) CloseByUser();
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_POPUP_APPROVE:
            Approve();
            return TRUE;
        case IDC_POPUP_CLOSE:
            CloseByUser();
            return TRUE;
        default:
            return TRUE;  // Enter and Escape (IDOK, IDCANCEL) are swallowed
        }
    case WM_CLOSE:
        return TRUE;  // Alt+F4 is swallowed
    default:
        return FALSE;
    }
}

}  // namespace glyphard

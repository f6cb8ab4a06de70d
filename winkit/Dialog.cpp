/*
 * Ties a dialog window to a C++ object. The object's address travels in the creation parameter, is
 * stored in the window at WM_INITDIALOG and is looked up for later messages. DialogProc offers
 * each message first to the control that sent it and, if that declines, to the virtual
 * HandleMessage. At WM_NCDESTROY the link is cut on both sides and OnFinalMessage runs.
 */
#include "winkit/Dialog.h"

#include "winkit/Control.h"
#include "winkit/LastResort.h"
#include "winkit/Reflection.h"

namespace winkit {

Dialog::~Dialog() {
    // A modeless dialog must not outlive the object its procedure points to.
    if (modeless_ && window_ != nullptr) ::DestroyWindow(window_);
}

INT_PTR Dialog::RunModal(HINSTANCE instance, int templateId, HWND owner) {
    modeless_ = false;
    return ::DialogBoxParamW(instance, MAKEINTRESOURCEW(templateId), owner, &Dialog::DialogProc,
                             reinterpret_cast<LPARAM>(this));
}

bool Dialog::CreateModeless(HINSTANCE instance, int templateId, HWND owner) {
    if (window_ != nullptr) return false;
    // Set before the call because WM_INITDIALOG is handled inside it, and DestroyModeless does
    // nothing without the flag.
    modeless_ = true;
    HWND created = ::CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), owner, &Dialog::DialogProc,
                                        reinterpret_cast<LPARAM>(this));
    return created != nullptr;
}

// FALSE leaves the message to the dialog manager's default handling.
INT_PTR Dialog::HandleMessage(UINT, WPARAM, LPARAM) { return FALSE; }

INT_PTR Dialog::DialogResult(HWND window, UINT message, LRESULT result) {
    // These answers are the dialog procedure's return value itself.
    if (IsControlColorMessage(message)) return static_cast<INT_PTR>(result);
    switch (message) {
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
        return static_cast<INT_PTR>(result);
    default:
        ::SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
        // TRUE only says that the message was handled; the sender's answer is the value stored in
        // DWLP_MSGRESULT.
        return TRUE;
    }
}

void Dialog::EndModal(INT_PTR result) {
    // EndDialog only marks the dialog for closing, so the current handler still runs to its end
    // before RunModal returns the result.
    if (window_ != nullptr) ::EndDialog(window_, result);
}

void Dialog::DestroyModeless() {
    if (modeless_ && window_ != nullptr) ::DestroyWindow(window_);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Dialog* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        self->window_ = window;
        ::SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Dialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    }
    // Messages that arrive before WM_INITDIALOG (WM_SETFONT, ...) have no object yet.
    if (self == nullptr) return FALSE;

    LRESULT reflected = 0;
    if (Guarded("Dialog::DialogProc", false, [&] {
            return Control::Reflect(NotificationSender(message, wParam, lParam), message, wParam, lParam, reflected);
        })) {
        return DialogResult(window, message, reflected);
    }

    INT_PTR result = Guarded("Dialog::DialogProc", INT_PTR{FALSE}, [&] { return self->HandleMessage(message, wParam, lParam); });
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, DWLP_USER, 0);
        // Cleared after HandleMessage, which can still use the handle for this last message.
        self->window_ = nullptr;
        // Comes last, and the object is not touched afterwards, so an override may delete it; the
        // destructor then finds no window to destroy.
        self->OnFinalMessage();
    }
    return result;
}

}  // namespace winkit

#pragma once
// A dialog created from a resource template. Every message reaches the virtual HandleMessage,
// which derived classes implement as a switch over the message and return what a dialog
// procedure returns (FALSE: let the system handle it). Notifications of attached controls
// (winkit::Control) are first offered to the control objects themselves.

#include <windows.h>

namespace winkit {

class Dialog {
public:
    Dialog() = default;
    virtual ~Dialog();

    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog's own modal loop; returns the EndModal result, or -1 if the dialog
    // could not be created.
    INT_PTR RunModal(HINSTANCE instance, int templateId, HWND owner = nullptr);
    // Creates the dialog without a loop of its own; false if it could not be created.
    bool CreateModeless(HINSTANCE instance, int templateId, HWND owner = nullptr);

    HWND Window() const noexcept { return window_; }

protected:
    virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Called after the window is gone (WM_NCDESTROY handled, Window() null); a modeless dialog
    // that owns itself may delete itself here.
    virtual void OnFinalMessage() {}

    void EndModal(INT_PTR result);
    void DestroyModeless();
    bool IsModeless() const noexcept { return modeless_; }

    // Turns a window-procedure answer into what the dialog procedure returns for `message`.
    static INT_PTR DialogResult(HWND window, UINT message, LRESULT result);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    bool modeless_ = false;
};

}  // namespace winkit

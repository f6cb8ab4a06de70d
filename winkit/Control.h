#pragma once
// A child control attached to a window (usually a dialog template item) by subclassing. Every
// message of the control reaches the virtual HandleMessage; notifications the control sends to
// its parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_CTLCOLOR*) are reflected back to the
// control object by winkit::Dialog and winkit::Window, so a control's own drawing and clicks
// live in its own class.

#include <windows.h>

namespace winkit {

class Control {
public:
    Control() = default;
    virtual ~Control();

    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Subclasses the dialog item `id` of `parent`; false when there is no such item or the
    // object is already attached.
    bool Attach(HWND parent, int id);
    bool Attach(HWND window);
    void Detach();

    HWND Window() const noexcept { return window_; }
    int Id() const noexcept { return ::GetDlgCtrlID(window_); }

    // The object attached to `window`, or null.
    static Control* FromWindow(HWND window);

    // Offers a notification the parent received from `child` to the child's object. True when the
    // control handled it; `result` then holds the parent's answer.
    static bool Reflect(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // The control's messages; the default passes them on to the control's own procedure.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A notification reflected from the parent; false leaves it to the parent.
    virtual bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Called once the window is subclassed (styles may be adjusted here).
    virtual void OnAttached() {}

    LRESULT CallDefault(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);

    HWND window_ = nullptr;
};

}  // namespace winkit

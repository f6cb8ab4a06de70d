#pragma once
// The main window's progress window as the online client and the registration engine drive it.
// A progress window that flashes up for work done in a moment only holds the user up (and
// making it costs the window's thread a skinned dialog): it shows once the work has gone on for
// kShowAfterMs, at the next step reported or when the main window's timer asks, and work that
// ends before never makes it.
//
// Its form follows the main window: large over it while it is shown, small in the screen corner
// while the program runs from the tray, whatever form the work opened it with.

#include <windows.h>

#include <functional>
#include <string>

#include "Glyphard/skin/FontProgressDlg.h"
#include "Glyphard/activation/ProgressView.h"

namespace glyphard {

class ProgressWindowView final : public activation::IProgressView {
public:
    static constexpr UINT kShowAfterMs = 400;
    // The owner's timer that shows a progress still open (the owner calls ShowIfStillOpen).
    static constexpr UINT_PTR kShowTimer = 8;

    // `window` gives the progress window, making it when it does not exist yet; `ownerShown`
    // tells whether the main window is shown now.
    ProgressWindowView(std::function<CFontProgressDlg&()> window, std::function<bool()> ownerShown)
        : window_(std::move(window)), ownerShown_(std::move(ownerShown)) {}

    // The window the large form is centred over.
    void SetOwner(HWND owner) { owner_ = owner; }
    // False: the bar shows the remaining part and shrinks.
    void SetFillsFromLeft(bool on) { fillsFromLeft_ = on; }

    void OpenProgress(bool largeForm) override {
        largeForm_ = FormFor(largeForm);
        if (shown_) {
            window_().OpenProgress(owner_, largeForm_, fillsFromLeft_);
            return;
        }
        open_ = true;
        showAt_ = ::GetTickCount64() + kShowAfterMs;
        if (owner_ != nullptr) ::SetTimer(owner_, kShowTimer, kShowAfterMs, nullptr);
    }
    void SetTitle(const std::wstring& title) override {
        title_ = title;
        if (shown_) window_().SetTitle(title);
    }
    void SetItem(const std::wstring& item) override {
        item_ = item;
        if (shown_) window_().SetItem(item);
    }
    void SetRange(int minimum, int maximum) override {
        minimum_ = minimum;
        maximum_ = maximum;
        if (shown_) window_().SetRange(minimum, maximum);
    }
    void SetPos(int position) override {
        position_ = position;
        largeForm_ = FormFor(largeForm_);
        if (!shown_ && open_ && ::GetTickCount64() >= showAt_) Show();
        if (shown_) {
            // A step without a range moves nothing by itself.
            window_().SetForm(largeForm_);
            window_().SetPos(position, largeForm_);
        }
    }
    void ResetProgress() override {
        if (owner_ != nullptr) ::KillTimer(owner_, kShowTimer);
        const bool wasShown = shown_;
        open_ = shown_ = false;
        title_.clear();
        item_.clear();
        minimum_ = maximum_ = position_ = 0;
        if (wasShown) window_().ResetProgress();
    }

    // kShowTimer: the work is still going on.
    void ShowIfStillOpen() {
        if (owner_ != nullptr) ::KillTimer(owner_, kShowTimer);
        if (open_ && !shown_) {
            largeForm_ = FormFor(largeForm_);
            Show();
            window_().SetPos(position_, largeForm_);
        }
    }

    // The main window was shown or hidden: the progress on screen takes the other form at once,
    // not only at the work's next step.
    void OnOwnerShownChanged() {
        largeForm_ = FormFor(largeForm_);
        if (shown_) window_().SetForm(largeForm_);
    }

private:
    bool FormFor(bool requested) const { return ownerShown_ ? ownerShown_() : requested; }

    void Show() {
        CFontProgressDlg& window = window_();
        window.SetTitle(title_);
        window.SetItem(item_);
        window.SetRange(minimum_, maximum_);
        window.OpenProgress(owner_, largeForm_, fillsFromLeft_);
        shown_ = true;
    }

    std::function<CFontProgressDlg&()> window_;
    std::function<bool()> ownerShown_;
    HWND owner_ = nullptr;
    bool largeForm_ = true;
    bool fillsFromLeft_ = true;
    bool open_ = false;   // opened and not reset
    bool shown_ = false;  // ... and on screen
    ULONGLONG showAt_ = 0;
    std::wstring title_;
    std::wstring item_;
    int minimum_ = 0;
    int maximum_ = 0;
    int position_ = 0;
};

}  // namespace glyphard

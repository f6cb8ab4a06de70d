#pragma once
// The main window's progress window as the online client and the registration engine drive it.

#include <windows.h>

#include <functional>

#include "FontProgressDlg.h"
#include "online/ProgressView.h"

namespace glyphard {

class ProgressWindowView final : public IProgressView {
public:
    // `window` gives the progress window, making it when it does not exist yet.
    explicit ProgressWindowView(std::function<CFontProgressDlg&()> window) : window_(std::move(window)) {}

    // The window the large form is centred over.
    void SetOwner(HWND owner) { owner_ = owner; }
    // False: the bar shows the remaining part and shrinks.
    void SetFillsFromLeft(bool on) { fillsFromLeft_ = on; }

    void OpenProgress(bool largeForm) override {
        largeForm_ = largeForm;
        window_().OpenProgress(owner_, largeForm, fillsFromLeft_);
    }
    void SetTitle(const std::wstring& title) override { window_().SetTitle(title); }
    void SetItem(const std::wstring& item) override { window_().SetItem(item); }
    void SetRange(int minimum, int maximum) override { window_().SetRange(minimum, maximum); }
    void SetPos(int position) override { window_().SetPos(position, largeForm_); }
    void ResetProgress() override { window_().ResetProgress(); }

private:
    std::function<CFontProgressDlg&()> window_;
    HWND owner_ = nullptr;
    bool largeForm_ = true;
    bool fillsFromLeft_ = true;
};

}  // namespace glyphard

#pragma once
// A dialog that shows a per-pixel alpha PNG background: the dialog itself stays nearly
// invisible (constant alpha 5) and keeps receiving input, while an owned layered companion
// window, transparent to the mouse, shows the composition of background, controls, foreground
// and caret. Every paint, colour query or capture change of the dialog or any descendant
// composes the companion again. Every showing fades it in.

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "Glyphard/skin/SkinImage.h"
#include "winkit/Dialog.h"

namespace glyphard {

class CImgDialogBase : public winkit::Dialog {
public:
    CImgDialogBase(UINT templateId, UINT backgroundId, const wchar_t* resourceType = L"PNG", HMODULE module = nullptr,
                   HWND parent = nullptr);
    ~CImgDialogBase() override;

    INT_PTR DoModal();
    bool Create();  // modeless, not shown

    HWND Companion() const noexcept { return companion_; }
    const std::wstring& CompanionClassName() const noexcept { return className_; }
    int Alpha() const noexcept { return fade_->alpha.load(); }
    int ImageWidth() const {
        LoadBackground();
        return width_;
    }
    int ImageHeight() const {
        LoadBackground();
        return height_;
    }
    void SetParentWindow(HWND parent) noexcept { parent_ = parent; }
    HWND ParentWindow() const noexcept { return parent_; }

    // Composes the companion window now; skipped while composing or without a companion.
    void RenderLayered();

protected:
    // Slots after the dialog's own: the foreground over everything (empty by default), then the
    // background (the background picture at (0, 0) in the stored size).
    virtual void DrawForeground(Gdiplus::Graphics& graphics);
    virtual void DrawBackground(Gdiplus::Graphics& graphics);
    virtual BOOL OnInitDialog();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Destroys the companion and ends the dialog (modal) or destroys it (modeless).
    void CloseDialog(INT_PTR result);
    void DestroyCompanion();

    // Decoded by DoModal, Create or the first size asked for.
    mutable CSkinImage background_;
    bool draggable_ = true;

private:
    struct FadeState {
        std::atomic<int> alpha{0};
        std::atomic<bool> cancelled{false};
    };


    void LoadBackground() const;
    void CreateCompanion();
    void StartFadeIn();
    void StopFadeIn();
    void DrawControls(HDC composition, BYTE* bits, int stride);
    void DrawCaret(Gdiplus::Graphics& graphics);
    BOOL PaintBackgroundFor(HDC dc, POINT offset);

    UINT templateId_;
    UINT backgroundId_;
    const wchar_t* resourceType_;
    HMODULE module_;
    HWND parent_;
    mutable bool backgroundLoaded_ = false;
    mutable int width_ = 0;
    mutable int height_ = 0;
    HWND companion_ = nullptr;
    std::wstring className_;
    bool rendering_ = false;
    std::shared_ptr<FadeState> fade_ = std::make_shared<FadeState>();
    std::thread fadeThread_;
    ULONG_PTR gdiplusToken_ = 0;
};

}  // namespace glyphard

#pragma once
// An owner-drawn image button: each state picture (standard, pressed, hover, alternate set,
// greyed) is rendered once over the background behind the button, the first time it is shown,
// so painting is one copy.
// Hover is tracked with a 1 ms hover time; a tooltip is created on first use.

#include <windows.h>

#include <string>

#include "Glyphard/skin/GdiPlusBitmap.h"
#include "winkit/Control.h"
#include "winkit/Gdi.h"

namespace glyphard {

class CGdipButton : public winkit::Control {
public:
    enum ImageType { kStandard = 0, kAlternate = 1, kDisabled = 2 };

    CGdipButton() = default;
    ~CGdipButton() override;

    // Loads the pictures ("PNG" resources; 0: none). An alternate picture turns toggling on.
    bool LoadImages(UINT standardId, UINT hoverId = 0, UINT alternateId = 0, HMODULE module = nullptr);
    // Standard, alternate or greyed pictures; repaints.
    void SetImage(int type);
    // With an alternate picture only: toggling on shows the alternate set, off the standard one.
    void EnableToggle(bool on);
    // Sizes the button to its standard picture and puts its left (or right) edge at x, top at y.
    RECT SetPosition(int x, int y, bool leftAnchored = true);
    void SetToolTipText(const std::wstring& text, bool activate = true);
    // The tooltip's text; its window is made when the pointer first rests on the button.
    void SetToolTipOnFirstHover(const std::wstring& text) { tooltipText_ = text; }
    // Deletes the state pictures, the images and the tooltip; used before loading another set.
    void ReleaseImages();

    bool AlternateSelected() const noexcept { return alternateSelected_; }
    bool Hovering() const noexcept { return hovering_; }
    bool Prepared() const noexcept { return prepared_; }
    int CurrentType() const noexcept { return currentType_; }
    HWND ToolTip() const noexcept { return tooltip_; }

    // Asks a parent to paint the background a child at `offset` covers (wParam: HDC of the
    // child's size; lParam: POINT* of the child's top-left in the parent's client area). A parent
    // that answers TRUE has painted it; others are copied from the screen.
    static UINT BackgroundRequestMessage();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnAttached() override;

private:
    enum Picture { kPicStandard, kPicStandardPressed, kPicStandardHover, kPicAlternate, kPicAlternatePressed,
                   kPicAlternateHover, kPicGrey, kPictureCount };

    void PrepareImages();
    void TakeBackgroundSnapshot(HDC reference, int width, int height);
    void MakePicture(Picture which);
    void MakePicture(Picture which, HDC reference, int width, int height, Gdiplus::Bitmap* image, int dx, int dy,
                     const Gdiplus::ColorMatrix* matrix);
    void DrawItem(const DRAWITEMSTRUCT& item);
    void Show(HDC dc, Picture which);
    void TrackMouse();

    CGdiPlusBitmapResource standard_;
    CGdiPlusBitmapResource hover_;
    CGdiPlusBitmapResource alternate_;
    bool prepared_ = false;
    bool hasAlternate_ = false;
    bool toggle_ = false;
    bool alternateSelected_ = false;
    int currentType_ = kStandard;
    bool disabled_ = false;
    bool hovering_ = false;
    bool tracking_ = false;
    HWND tooltip_ = nullptr;
    std::wstring tooltipText_;

    winkit::MemoryDc backgroundDc_;
    winkit::BitmapHandle backgroundBitmap_;
    HGDIOBJ backgroundPrevious_ = nullptr;
    winkit::MemoryDc pictureDc_[kPictureCount];
    winkit::BitmapHandle pictureBitmap_[kPictureCount];
    HGDIOBJ picturePrevious_[kPictureCount] = {};
    Picture current_ = kPictureCount;  // none chosen yet
};

}  // namespace glyphard

#pragma once
// The progress window of long operations: a title, the current item and a percentage over a bar,
// either full size centred over its owner (large form) or half size in the screen corner beside
// the taskbar (small form). Worker threads drive it: the operations that change the screen are
// carried out on the window's thread through messages; range, title and item are plain fields.

#include <windows.h>

#include <mutex>
#include <string>

#include "Glyphard/skin/ImgDialogBase.h"

namespace glyphard {

// Placements of the two forms (screen rectangles).
RECT LargeProgressPlacement(int pictureWidth, int pictureHeight, const RECT* ownerRect);
RECT SmallProgressPlacement(int pictureWidth, int pictureHeight, const RECT& workArea);

class CFontProgressDlg : public CImgDialogBase {
public:
    explicit CFontProgressDlg(HWND owner = nullptr);

    // Creates the window, hidden.
    bool CreateHidden();

    void OpenProgress(HWND owner, bool largeForm, bool fillsFromLeft);
    void SetRange(int minimum, int maximum);
    void SetPos(int position, bool largeForm);
    void SetTitle(const std::wstring& text);
    void SetItem(const std::wstring& text);
    std::wstring GetItem() const;
    void FollowOwner();
    // Moves the window to the placement of `largeForm` when it shows the other form.
    void SetForm(bool largeForm);
    void ResetProgress();

    int Percent() const noexcept { return percent_; }
    bool LargeForm() const noexcept { return large_; }
    bool FillsFromLeft() const noexcept { return fromLeft_; }
    RECT LargePlacement() const noexcept { return largePlacement_; }
    RECT SmallPlacement() const noexcept { return smallPlacement_; }
    std::wstring GetTitle() const;
    // The percentage as the window writes it ("25 %").
    static std::wstring PercentText(int percent);

protected:
    void DrawForeground(Gdiplus::Graphics& graphics) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ComputePlacements();
    void MoveTo(const RECT& placement);
    void DoOpen();
    void DoSetPos(int position, bool largeForm);
    void DoFollowOwner();
    void DoSetForm(bool largeForm);
    void DoReset();

    CSkinImage fill_;
    CSkinImage track_;
    int minimum_ = 0;
    int maximum_ = 0;
    int position_ = 0;
    int percent_ = 0;
    bool large_ = true;
    bool fromLeft_ = true;
    HWND owner_ = nullptr;
    RECT largePlacement_{};
    RECT smallPlacement_{};
    mutable std::mutex textGuard_;  // title and item are written by worker threads
    std::wstring title_;
    std::wstring item_;
};

}  // namespace glyphard

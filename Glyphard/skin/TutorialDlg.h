#pragma once
// The help picture of one page of the main window, laid over it; a click closes it.

#include <windows.h>

#include "Glyphard/skin/ImgDialogBase.h"

namespace glyphard {

class CTutorialDlg : public CImgDialogBase {
public:
    static constexpr int kPageCount = 5;

    explicit CTutorialDlg(HWND owner = nullptr);

    void SetPage(int page) noexcept { page_ = page; }
    int Page() const noexcept { return page_; }
    // The PNG resource shown for `page`, 0 for none.
    static UINT PictureId(int page);

protected:
    void DrawBackground(Gdiplus::Graphics& graphics) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int page_ = 0;
    CSkinImage pictures_[kPageCount];
};

}  // namespace glyphard

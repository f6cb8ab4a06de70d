/*
 * Shows one of five preloaded help pictures as the dialog's background and closes when the left
 * mouse button is released. The constructor loads each picture through the PictureId table, so
 * changing page_ only selects the one DrawBackground draws.
 */
#include "Glyphard/skin/TutorialDlg.h"

#include "Glyphard/res/resource.h"

namespace glyphard {

CTutorialDlg::CTutorialDlg(HWND owner) : CImgDialogBase(IDD_TUTORIAL, IDP_TUTORIAL_HOME, L"PNG", nullptr, owner) {
    draggable_ = false;
    for (int page = 0; page < kPageCount; ++page) pictures_[page].Load(PictureId(page));
}

UINT CTutorialDlg::PictureId(int page) {
    // Pages 3 and 4 take the two pictures in this crossed order.
    static constexpr UINT kPictures[kPageCount] = {IDP_TUTORIAL_HOME, IDP_TUTORIAL_FONTS, IDP_TUTORIAL_PACKAGES,
                                                   IDP_TUTORIAL_FAQ, IDP_TUTORIAL_WELCOME};
    // Page 2 gives IDP_TUTORIAL_PACKAGES, while -1 and 5 both give 0.
    return page >= 0 && page < kPageCount ? kPictures[page] : 0;
}

void CTutorialDlg::DrawBackground(Gdiplus::Graphics& graphics) {
    // SetPage stores its number unchecked, so this test keeps a bad one from indexing pictures_.
    if (page_ < 0 || page_ >= kPageCount) return;
    pictures_[page_].Draw(graphics);
}

INT_PTR CTutorialDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        return TRUE;  // not draggable
    case WM_LBUTTONUP:
        CloseDialog(IDOK);
        return TRUE;
    default:
        return CImgDialogBase::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace glyphard

#pragma once
// The about dialog (template 311): company, product, installed version, copyright and the
// version the service offers; when a newer version is offered, the update button, which ends
// the dialog with kAboutStartsUpdater once the library and the settings are saved.

#include <windows.h>

#include <functional>

#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/skin/ImgDialogBase.h"
#include "Glyphard/skin/SkinImage.h"
#include "winkit/Gdi.h"

namespace glyphard {

class CVersionInfoDlg final : public CImgDialogBase {
public:
    // `owner`: the window the dialog is centred over (the main window). `saveEverything`: writes
    // the library and the settings before the hand-off (IMainWindowHost::SaveEverythingNow).
    CVersionInfoDlg(std::function<HWND()> owner, std::function<bool()> saveEverything);
    ~CVersionInfoDlg() override;

    // 1 (IDOK) with the close button, IDCANCEL with Escape, kAboutStartsUpdater with the update
    // button. Each opening reads the version resource and the update state afresh.
    INT_PTR DoModal();

protected:
    BOOL OnInitDialog() override;
    void DrawForeground(Gdiplus::Graphics& graphics) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void LayOut();
    void ShowTexts();
    void OnUpdateButton();

    std::function<HWND()> owner_;
    std::function<bool()> saveEverything_;
    CGdipButton close_;
    CGdipButton update_;
    CSkinImage title_;
    winkit::FontHandle font_;
};

}  // namespace glyphard

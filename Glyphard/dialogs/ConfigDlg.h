#pragma once
// The settings dialog (template 324): the options of "Config.cfg" as check boxes 1071-1074
// (1075, "ActiveType", exists but stays hidden). Each click changes the program's option at once
// and saves the profile; a change of "AutoStart" applies the start-with-Windows entries.

#include <windows.h>

#include <array>
#include <functional>

#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/skin/ImgDialogBase.h"
#include "Glyphard/dialogs/SettingsCheckBox.h"
#include "Glyphard/skin/SkinImage.h"
#include "winkit/Gdi.h"

namespace glyphard {

class CConfigDlg final : public CImgDialogBase {
public:
    // `owner`: the window the dialog is centred over. `applyAutoStart`: registers or removes the
    // start-with-Windows entries.
    CConfigDlg(std::function<HWND()> owner, std::function<void(bool)> applyAutoStart);
    ~CConfigDlg() override;

    INT_PTR DoModal();

    // Writes the five options; applies "AutoStart" when it differs from the value stored before.
    void SaveConfig();

protected:
    BOOL OnInitDialog() override;
    void DrawForeground(Gdiplus::Graphics& graphics) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnBoxClicked(int id);

    std::function<HWND()> owner_;
    std::function<void(bool)> applyAutoStart_;
    std::array<CSettingsCheckBox, 5> boxes_;
    CGdipButton close_;
    CSkinImage title_;
    winkit::FontHandle font_;
};

}  // namespace glyphard

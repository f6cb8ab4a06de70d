#pragma once
// The package installation dialog (3102), drawn from bitmaps: the package's picture and name,
// two buttons to the maker's web page and the install button, which asks for the licence and
// the registration option and then installs with progress. A press elsewhere drags it.

#include <windows.h>

#include <functional>
#include <string>

#include "Glyphard/packages/PackageDialog.h"
#include "Glyphard/packages/PackageInstallation.h"
#include "winkit/Gdi.h"
#include "Glyphard/packages/SkinProgressBar.h"

namespace glyphard {

class CPackage_InstallDlg final : public PackageDialog {
public:
    struct Args {
        std::wstring userId;      // the signed-in user, empty when nobody is
        std::wstring webPageUrl;  // HanvaFontURL
        // Opens the web page; the shell's "open" verb when not given.
        std::function<void(const std::wstring& url)> openPage;
    };

    CPackage_InstallDlg(PackageInstallation& installation, Args args);

    // Shows the dialog modally; false when it could not be created.
    bool Run(HWND owner);

    // The package is installed with its fonts.
    bool Installed() const { return installed_; }
    // The package document was changed (also when the fonts could not follow).
    bool DocumentChanged() const { return documentChanged_; }
    // The program closes: the dialog ends now, or, while it installs, as soon as the
    // installation has finished (without its closing messages).
    void CloseWhenIdle();

    enum class HotSpot { None, Close, Web1, Web2, Install };
    // The element at a point of the client area.
    HotSpot HotSpotAt(POINT point) const;

private:
    BOOL SetUp() override;
    void PaintFace(HDC dc) override;
    void OnPress(LPARAM clientPoint) override;
    void OnCloseAsked() override { Close(); }
    INT_PTR HandleOther(UINT message, WPARAM wParam, LPARAM lParam) override;
    void LoadPackagePicture();
    RECT HotSpotRect(HotSpot spot) const;
    void OnRelease(HotSpot spot);
    void OnInstall();
    void Close();

    PackageInstallation& installation_;
    Args args_;
    bool installed_ = false;
    bool documentChanged_ = false;
    bool busy_ = false;       // installing: the dialog cannot be closed meanwhile
    bool closeWhenIdle_ = false;
    bool unpacking_ = false;  // the package routine and the font copy run: the wait cursor
    HotSpot pressed_ = HotSpot::None;

    winkit::BitmapHandle placeholder_, picture_;
    winkit::BitmapHandle web1_, web1Pressed_, web2_, web2Pressed_, install_, installPressed_;
    RECT pictureRect_{};
    winkit::FontHandle nameFont_;
    SkinProgressBar progress_;
};

}  // namespace glyphard

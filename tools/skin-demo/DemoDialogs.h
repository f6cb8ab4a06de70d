#pragma once
// Skinned faces of the dialogs that later windows build (sign-in, settings, about), and bitmap
// faces shown as they will be drawn (package installation, options, updater).

#include <windows.h>

#include <memory>
#include <vector>

#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/skin/ImgDialogBase.h"
#include "winkit/Gdi.h"
#include "winkit/Window.h"

namespace glyphard::demo {

// A skinned dialog whose buttons are image buttons and whose labels sit on the skin.
class SkinnedFace : public CImgDialogBase {
public:
    struct ButtonPictures {
        int id;
        UINT normal;
        UINT hover;
        int x, y;       // place (right edge when x < 0: distance from the right)
    };
    struct Picture {
        UINT id;
        int x, y;
    };

    SkinnedFace(UINT templateId, UINT backgroundId, std::vector<ButtonPictures> buttons, std::vector<Picture> pictures,
                int fontHeight);
    bool OpenAt(int x, int y);

protected:
    BOOL OnInitDialog() override;
    void DrawForeground(Gdiplus::Graphics& graphics) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<ButtonPictures> buttonPictures_;
    std::vector<std::unique_ptr<CGdipButton>> buttons_;
    std::vector<std::unique_ptr<CSkinImage>> pictures_;
    winkit::FontHandle font_;
    int fontHeight_;
};

// A plain window showing bitmap resources at given places (the faces drawn from bitmaps).
class BitmapFace : public winkit::Window {
public:
    struct Piece {
        UINT id;
        int x, y;
    };
    bool Open(int x, int y, std::vector<Piece> pieces);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<Piece> pieces_;
    std::vector<winkit::BitmapHandle> bitmaps_;
};

}  // namespace glyphard::demo

#pragma once
// The main window's skin put together the way the main window will use it: background, the font
// page, every header, tab and page button, and real list and tree controls in the interface face.

#include <windows.h>

#include <memory>
#include <vector>

#include "Glyphard/skin/GdipButton.h"
#include "Glyphard/skin/SkinImage.h"
#include "winkit/Gdi.h"
#include "winkit/ListView.h"
#include "winkit/TreeView.h"
#include "winkit/Window.h"

namespace glyphard::demo {

class MainWindowMock : public winkit::Window {
public:
    bool Open(int x, int y, int page);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CGdipButton& AddButton(int id, const RECT& place, UINT normal, UINT hover, UINT alternate = 0);
    void BuildFontPage();
    void Paint(HDC dc);

    int page_ = 1;
    CSkinImage background_;
    CSkinImage pagePicture_;
    CSkinImage badge_;
    std::vector<std::unique_ptr<CGdipButton>> buttons_;
    winkit::ListView list_;
    winkit::TreeView tree_;
    winkit::FontHandle font_;
    HIMAGELIST states_ = nullptr;
};

}  // namespace glyphard::demo

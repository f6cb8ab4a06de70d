/*
 * Builds the demo's windows from resources in two ways. A SkinnedFace loads its pictures when it
 * is constructed, but its font and buttons only while the dialog initialises, because they need
 * the dialog's controls; after that it draws the pictures and colours the labels as messages
 * arrive. A BitmapFace has no dialog template: it loads its bitmaps first, sizes the window to fit
 * them and copies them out at every paint.
 */
#include "tools/skin-demo/DemoDialogs.h"

#include <algorithm>

#include "Glyphard/skin/InterfaceFont.h"
#include "SkinPalette.h"

namespace glyphard::demo {

SkinnedFace::SkinnedFace(UINT templateId, UINT backgroundId, std::vector<ButtonPictures> buttons,
                         std::vector<Picture> pictures, int fontHeight)
    : CImgDialogBase(templateId, backgroundId), buttonPictures_(std::move(buttons)), fontHeight_(fontHeight) {
    for (const Picture& picture : pictures) {
        auto image = std::make_unique<CSkinImage>();
        image->Load(picture.id);
        image->Position(picture.x, picture.y);
        pictures_.push_back(std::move(image));
    }
}

// Returns false when the dialog cannot be created. The move keeps the size, and neither call
// activates the window, so several faces can be opened in a row without taking the focus.
bool SkinnedFace::OpenAt(int x, int y) {
    if (!Create()) return false;
    ::SetWindowPos(Window(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(Window(), SW_SHOWNOACTIVATE);
    return true;
}

BOOL SkinnedFace::OnInitDialog() {
    // A negative height asks for the character height in pixels. WM_SETFONT hands over no
    // ownership, so font_ has to keep the handle while the controls use it.
    font_.reset(::CreateFontW(-fontHeight_, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, HANGEUL_CHARSET, OUT_TT_PRECIS,
                              CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_MODERN, skin::kInterfaceFace));
    for (HWND child = ::GetWindow(Window(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    }
    for (const ButtonPictures& pictures : buttonPictures_) {
        auto button = std::make_unique<CGdipButton>();
        button->LoadImages(pictures.normal, pictures.hover);
        button->Attach(Window(), pictures.id);
        const bool fromRight = pictures.x < 0;
        // A negative x counts back from the right: with an image 300 wide, x = -30 gives 270, and
        // the false last argument goes with a right edge instead of a left one.
        button->SetPosition(fromRight ? ImageWidth() + pictures.x : pictures.x, pictures.y, !fromRight);
        buttons_.push_back(std::move(button));
    }
    return CImgDialogBase::OnInitDialog();
}

void SkinnedFace::DrawForeground(Gdiplus::Graphics& graphics) {
    for (const auto& picture : pictures_) picture->Draw(graphics);
}

INT_PTR SkinnedFace::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetBkMode(dc, TRANSPARENT);
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        ::SetTextColor(dc, (id >= 1055 && id <= 1061) || id == 1064 || id == 1065 ? skin::kTextSecondary : skin::kText);
        // The null brush paints nothing, so the skin stays visible behind the transparent text.
        return reinterpret_cast<INT_PTR>(::GetStockObject(NULL_BRUSH));
    }
    return CImgDialogBase::HandleMessage(message, wParam, lParam);
}

// Needs a fresh object: pieces_ is replaced while bitmaps_ only grows, and the two are paired by
// index.
bool BitmapFace::Open(int x, int y, std::vector<Piece> pieces) {
    pieces_ = std::move(pieces);
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    int width = 0, height = 0;
    for (const Piece& piece : pieces_) {
        bitmaps_.emplace_back(static_cast<HBITMAP>(
            ::LoadImageW(instance, MAKEINTRESOURCEW(piece.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        // Zeroed, so a bitmap that failed to load adds only its offset to the size. A piece at x =
        // 20 that is 100 wide needs a window at least 120 wide.
        BITMAP info{};
        ::GetObjectW(bitmaps_.back().get(), sizeof(info), &info);
        width = std::max<int>(width, piece.x + info.bmWidth);
        height = std::max<int>(height, piece.y + info.bmHeight);
    }
    winkit::WindowClassArgs windowClass;
    windowClass.name = L"GlyphardSkinDemoBitmaps";
    RegisterClass(instance, windowClass);
    winkit::CreateArgs args;
    args.bounds = RECT{x, y, x + width, y + height};
    if (!Create(instance, windowClass.name, args)) return false;
    ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    return true;
}

LRESULT BitmapFace::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        winkit::PaintDc paint(Handle());
        // Later pieces cover earlier ones, so a background has to come first in the list.
        for (size_t i = 0; i < pieces_.size(); ++i) {
            BITMAP info{};
            ::GetObjectW(bitmaps_[i].get(), sizeof(info), &info);
            winkit::MemoryDc memory(::CreateCompatibleDC(paint.get()));
            winkit::SelectGuard selected(memory.get(), bitmaps_[i].get());
            ::BitBlt(paint.get(), pieces_[i].x, pieces_[i].y, info.bmWidth, info.bmHeight, memory.get(), 0, 0, SRCCOPY);
        }
        return 0;
    }
    return winkit::Window::HandleMessage(message, wParam, lParam);
}

}  // namespace glyphard::demo

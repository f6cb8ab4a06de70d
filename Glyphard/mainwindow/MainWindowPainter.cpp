/*
 * Keeps a finished picture of the window in an off-screen bitmap and copies from it when painting.
 * SetPage and SetBadge load what they need and clear composed_ on a change; the next PaintTo or
 * Paint then calls Compose once. Load should come before the first SetPage, which decodes the home
 * page's pictures if the ready-made one is absent.
 */
#include "Glyphard/mainwindow/MainWindowPainter.h"

#include <iterator>

#include "Glyphard/skin/InterfaceFont.h"
#include "SkinLayout.h"
#include "Glyphard/parts/IMainWindowHost.h"
#include "Glyphard/res/resource.h"

namespace glyphard {
namespace {

namespace L = skin_layout;

// Indexed by page number, so the order must follow the page constants.
constexpr UINT kPagePictures[] = {IDP_PAGE_HOME, IDP_PAGE_FONTS, IDP_PAGE_PACKAGES, IDP_PAGE_FAQ};
constexpr int kCornerDiameter = 10;

}  // namespace

MainWindowPainter::~MainWindowPainter() {
    // The surface is deleted only once no context holds it.
    if (surfacePrevious_ != nullptr) ::SelectObject(surfaceDc_.get(), surfacePrevious_);
}

void MainWindowPainter::Load() {
    skin::ProcessGdiPlus();
    startPage_.reset(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_START_PAGE),
                                                       IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

void MainWindowPainter::SetPage(int page) {
    if (page < 0 || page >= static_cast<int>(std::size(kPagePictures))) return;
    // If the start page failed to load, home is decoded and composed like the other pages.
    const bool readyMade = page == kHomePage && startPage_;
    if (!readyMade && background_.normal.Empty()) background_.Load(IDP_MAIN_BACKGROUND);
    if (!readyMade && pages_[page].normal.Empty()) {
        pages_[page].Load(kPagePictures[page]);
        pages_[page].Position(L::kPage.x, L::kPage.y);
    }
    // Selecting the page already shown keeps the finished surface.
    if (page != page_) composed_ = false;
    page_ = page;
}

void MainWindowPainter::SetBadge(bool shown) {
    if (shown && badge_.normal.Empty()) {
        badge_.Load(IDP_NEW_VERSION_BADGE);
        badge_.Position(L::kNewBadge.x, L::kNewBadge.y);
    }
    if (shown != badgeShown_) composed_ = false;
    badgeShown_ = shown;
}

void MainWindowPainter::Compose(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    // An empty client area would give a bitmap without pixels, so the skin's full size stands in.
    const int width = client.right > 0 ? client.right : L::kMainSizeWidth;
    const int height = client.bottom > 0 ? client.bottom : L::kMainSizeHeight;

    winkit::WindowDc screen(window);
    if (!surfaceDc_) surfaceDc_.reset(::CreateCompatibleDC(screen.get()));
    // The old bitmap is taken out of the context before reset deletes it, since GDI does not
    // delete a selected bitmap.
    if (surfacePrevious_ != nullptr) ::SelectObject(surfaceDc_.get(), surfacePrevious_);
    surface_.reset(::CreateCompatibleBitmap(screen.get(), width, height));
    surfacePrevious_ = ::SelectObject(surfaceDc_.get(), surface_.get());

    // The ready-made picture already holds the background, so only the badge is drawn over it.
    if (page_ == kHomePage && startPage_) {
        winkit::MemoryDc source(::CreateCompatibleDC(screen.get()));
        winkit::SelectGuard selected(source.get(), startPage_.get());
        ::BitBlt(surfaceDc_.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
        if (badgeShown_) {
            Gdiplus::Graphics target(surfaceDc_.get());
            badge_.Draw(target);
        }
    } else {
        // 32-bit ARGB, so the pictures' edges blend with what lies under them.
        Gdiplus::Bitmap canvas(width, height, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics graphics(&canvas);
            graphics.Clear(Gdiplus::Color(255, 247, 247, 247));
            background_.Draw(graphics);
            // Drawn between background and page, so the page's picture lies over the badge where
            // they overlap.
            if (badgeShown_) badge_.Draw(graphics);
            pages_[page_].Draw(graphics);
        }
        Gdiplus::Graphics target(surfaceDc_.get());
        target.DrawImage(&canvas, 0, 0, width, height);
    }
    composed_ = true;
}

void MainWindowPainter::PaintTo(HWND window, HDC dc, POINT origin, SIZE size) {
    if (!composed_) Compose(window);
    ::BitBlt(dc, 0, 0, size.cx, size.cy, surfaceDc_.get(), origin.x, origin.y, SRCCOPY);
}

void MainWindowPainter::Paint(HWND window) {
    winkit::PaintDc paint(window);
    const RECT& area = paint.info().rcPaint;
    // Only rcPaint is copied afterwards, but the surface is always composed for the whole client
    // area.
    if (!composed_) Compose(window);
    ::BitBlt(paint.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, surfaceDc_.get(),
             area.left, area.top, SRCCOPY);
}

void MainWindowPainter::ApplyRoundedRegion(HWND window) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    // The region leaves out its right and bottom edges, hence the extra pixel: a window 800 wide
    // passes 801.
    HRGN region = ::CreateRoundRectRgn(0, 0, bounds.right - bounds.left + 1, bounds.bottom - bounds.top + 1,
                                       kCornerDiameter, kCornerDiameter);
    // The window owns the region from here on.
    if (region != nullptr && !::SetWindowRgn(window, region, TRUE)) ::DeleteObject(region);
}

}  // namespace glyphard

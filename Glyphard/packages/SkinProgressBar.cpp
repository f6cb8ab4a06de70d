#include "Glyphard/packages/SkinProgressBar.h"

#include <algorithm>

#include "Glyphard/skin/InterfaceFont.h"
#include "SkinPalette.h"
#include "winkit/Gdi.h"

namespace glyphard {
namespace {

Gdiplus::Color ColourOf(COLORREF colour) {
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void AddRoundedRect(Gdiplus::GraphicsPath& path, Gdiplus::RectF box) {
    // The arcs take the box's height as diameter when it is the shorter side: a 200 by 20 box gets
    // half circles 20 wide at both ends, and the path joins them with straight edges.
    const Gdiplus::REAL d = std::min(box.Height, box.Width);
    path.AddArc(box.X, box.Y, d, d, 90, 180);
    path.AddArc(box.X + box.Width - d, box.Y, d, d, 270, 180);
    path.CloseFigure();
}

}  // namespace

void SkinProgressBar::Draw(HDC target, const RECT& client, double done) {
    const int width = client.right, height = client.bottom;
    skin::ProcessGdiPlus();
    winkit::MemoryDc dc(::CreateCompatibleDC(target));
    // Made from the target, because a fresh memory DC holds a monochrome bitmap.
    winkit::BitmapHandle canvas(::CreateCompatibleBitmap(target, width, height));
    winkit::SelectGuard select(dc.get(), canvas.get());
    {
        Gdiplus::Graphics graphics(dc.get());
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.Clear(ColourOf(skin::kSurface));
        Gdiplus::GraphicsPath track;
        AddRoundedRect(track, Gdiplus::RectF(0.5f, 0.5f, width - 1.0f, height - 1.0f));
        Gdiplus::SolidBrush trackFill(ColourOf(skin::kBackground));
        graphics.FillPath(&trackFill, &track);
        Gdiplus::Pen outline(ColourOf(skin::kLine), 1.0f);
        graphics.DrawPath(&outline, &track);
        const float filled = static_cast<float>((width - 2.0) * done);
        if (filled >= 1.0f) {
            Gdiplus::GraphicsPath bar;
            // At least as wide as high, so a small share still shows as a full circle: at height
            // 20, a fill of 5 is drawn 18 wide.
            AddRoundedRect(bar, Gdiplus::RectF(1.0f, 1.0f, std::max(filled, height - 2.0f), height - 2.0f));
            Gdiplus::SolidBrush barFill(ColourOf(skin::kAccent));
            graphics.FillPath(&barFill, &bar);
        }
    }
    ::BitBlt(target, 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
}

}  // namespace glyphard

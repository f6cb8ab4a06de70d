#include "Glyphard/mainwindow/FirstSightButtons.h"

#include <iterator>

#include "FirstSightAtlas.h"
#include "Glyphard/skin/GdipButton.h"

namespace glyphard {
namespace {

const first_sight::AtlasEntry* Find(UINT picture) {
    for (const auto& entry : first_sight::kAtlas) {
        if (entry.picture == picture) return &entry;
    }
    return nullptr;
}

}  // namespace

FirstSightPictures::~FirstSightPictures() {
    if (previous_ != nullptr) ::SelectObject(dc_.get(), previous_);
}

bool FirstSightPictures::Load() {
    atlas_.reset(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                   MAKEINTRESOURCEW(IDB_FIRST_SIGHT_ATLAS), IMAGE_BITMAP, 0, 0,
                                                   LR_CREATEDIBSECTION)));
    if (!atlas_) return false;
    dc_.reset(::CreateCompatibleDC(nullptr));
    if (!dc_) return false;
    previous_ = ::SelectObject(dc_.get(), atlas_.get());
    return true;
}

bool FirstSightPictures::Has(UINT picture) const { return dc_ && Find(picture) != nullptr; }

bool FirstSightPictures::Draw(HDC dc, UINT picture, int x, int y) const {
    const first_sight::AtlasEntry* entry = Find(picture);
    if (entry == nullptr || !dc_) return false;
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return ::GdiAlphaBlend(dc, x, y, entry->width, entry->height, dc_.get(), entry->x, entry->y, entry->width,
                           entry->height, blend) != FALSE;
}

void FirstSightButton::SetPicture(UINT picture) {
    picture_ = picture;
    if (Window() != nullptr) ::InvalidateRect(Window(), nullptr, FALSE);
}

LRESULT FirstSightButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return TRUE;  // the picture covers the button
    return CallDefault(message, wParam, lParam);
}

bool FirstSightButton::HandleReflected(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    if (message == WM_CTLCOLORBTN) {
        result = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
        return true;
    }
    if (message != WM_DRAWITEM) return false;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // The window's surface under the button, then the picture over it, pressed a pixel down.
    RECT place = winkit::RectInParent(Window());
    POINT offset{place.left, place.top};
    ::SendMessageW(::GetParent(Window()), CGdipButton::BackgroundRequestMessage(),
                   reinterpret_cast<WPARAM>(item.hDC), reinterpret_cast<LPARAM>(&offset));
    const int shift = (item.itemState & ODS_SELECTED) != 0 ? 1 : 0;
    pictures_.Draw(item.hDC, picture_, shift, shift);
    result = TRUE;
    return true;
}

}  // namespace glyphard

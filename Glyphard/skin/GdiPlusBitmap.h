#pragma once
// GDI+ bitmaps: one that owns its bitmap, and one loaded from a "PNG" resource of a module.

#include <windows.h>

#include <memory>

#include "winkit/GdiPlusSession.h"

namespace glyphard {

class CGdiPlusBitmap {
public:
    CGdiPlusBitmap() = default;
    virtual ~CGdiPlusBitmap() = default;
    CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
    CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;

    Gdiplus::Bitmap* Get() const noexcept { return bitmap_.get(); }
    bool Empty() const noexcept { return bitmap_ == nullptr; }
    int Width() const { return bitmap_ ? static_cast<int>(bitmap_->GetWidth()) : 0; }
    int Height() const { return bitmap_ ? static_cast<int>(bitmap_->GetHeight()) : 0; }

protected:
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};

// GDI+ reads a stream-based image lazily, so the copy of the resource bytes lives as long as the
// bitmap does.
class CGdiPlusBitmapResource : public CGdiPlusBitmap {
public:
    CGdiPlusBitmapResource() = default;
    ~CGdiPlusBitmapResource() override { Release(); }

    // True when the bitmap was created; any previous bitmap is released first. A missing, empty
    // or undecodable resource leaves the bitmap empty.
    bool LoadFromResource(UINT id, const wchar_t* type = L"PNG", HMODULE module = nullptr);
    void Release();

private:
    HGLOBAL buffer_ = nullptr;
};

}  // namespace glyphard

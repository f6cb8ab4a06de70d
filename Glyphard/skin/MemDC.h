#pragma once
// An off-screen context over a target context: drawing goes to a bitmap of the rectangle's size,
// which is copied to the target when the object goes. A printing target is drawn directly.

#include <windows.h>

namespace glyphard {

class CMyMemDC {
public:
    // `rect`: the target area (null: the target's clip box). `copyBackground`: start from the
    // target's current pixels.
    CMyMemDC(HDC target, const RECT* rect = nullptr, bool copyBackground = false);
    ~CMyMemDC();
    CMyMemDC(const CMyMemDC&) = delete;
    CMyMemDC& operator=(const CMyMemDC&) = delete;

    HDC Get() const noexcept { return memory_ != nullptr ? memory_ : target_; }
    const RECT& Rect() const noexcept { return rect_; }

private:
    HDC target_;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    RECT rect_{};
};

}  // namespace glyphard

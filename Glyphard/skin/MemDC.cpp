#include "Glyphard/skin/MemDC.h"

namespace glyphard {

CMyMemDC::CMyMemDC(HDC target, const RECT* rect, bool copyBackground) : target_(target) {
    if (rect != nullptr) {
        rect_ = *rect;
    } else {
        ::GetClipBox(target, &rect_);
    }
    if (::GetDeviceCaps(target, TECHNOLOGY) == DT_RASPRINTER) return;  // printers: draw directly

    const int width = rect_.right - rect_.left;
    const int height = rect_.bottom - rect_.top;
    memory_ = ::CreateCompatibleDC(target);
    bitmap_ = ::CreateCompatibleBitmap(target, width, height);
    if (memory_ == nullptr || bitmap_ == nullptr) {
        // Either half may have failed alone. Both members end up null, so Get returns the target
        // and the destructor copies nothing.
        if (bitmap_ != nullptr) ::DeleteObject(bitmap_);
        if (memory_ != nullptr) ::DeleteDC(memory_);
        memory_ = nullptr;
        bitmap_ = nullptr;
        return;
    }
    // The window origin set next lets callers keep the target's coordinates: with rect_.left =
    // 100, drawing at x = 100 reaches bitmap column 0. The old bitmap is kept because a selected
    // one cannot be deleted.
    previous_ = ::SelectObject(memory_, bitmap_);
    ::SetWindowOrgEx(memory_, rect_.left, rect_.top, nullptr);
    if (copyBackground) {
        ::BitBlt(memory_, rect_.left, rect_.top, width, height, target_, rect_.left, rect_.top, SRCCOPY);
    }
}

CMyMemDC::~CMyMemDC() {
    if (memory_ == nullptr) return;
    const int width = rect_.right - rect_.left;
    const int height = rect_.bottom - rect_.top;
    ::BitBlt(target_, rect_.left, rect_.top, width, height, memory_, rect_.left, rect_.top, SRCCOPY);
    ::SelectObject(memory_, previous_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(memory_);
}

}  // namespace glyphard

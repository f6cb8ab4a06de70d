#pragma once
// Image lists of bitmap resources (32-bit pictures with alpha), owned like every other handle.

#include <windows.h>
#include <commctrl.h>

#include <initializer_list>

#include "winkit/Handles.h"

namespace glyphard {

struct ImageListTraits {
    using Handle = HIMAGELIST;
    static Handle Invalid() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ImageList_Destroy(handle); }
};
using ImageListHandle = winkit::UniqueHandle<ImageListTraits>;

// The bitmaps in the given order, each `width` x `height`; null when one is missing.
ImageListHandle LoadImageList(int width, int height, std::initializer_list<UINT> bitmapIds);

}  // namespace glyphard

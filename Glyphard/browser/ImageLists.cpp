/*
 * Builds an image list from bitmap resources; a picture's index is its place in bitmapIds.
 */
#include "Glyphard/browser/ImageLists.h"

#include "winkit/Gdi.h"

namespace glyphard {

ImageListHandle LoadImageList(int width, int height, std::initializer_list<UINT> bitmapIds) {
    ImageListHandle list(ImageList_Create(width, height, ILC_COLOR32, static_cast<int>(bitmapIds.size()), 0));
    if (!list) return list;
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    for (UINT id : bitmapIds) {
        winkit::BitmapHandle bitmap(static_cast<HBITMAP>(
            ::LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        // ImageList_Add copies the picture, so each bitmap can be freed at once.
        if (!bitmap || ImageList_Add(list.get(), bitmap.get(), nullptr) < 0) return ImageListHandle();
    }
    return list;
}

}  // namespace glyphard

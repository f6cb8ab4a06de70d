#pragma once
// Thin wrapper of a header control (HDM_* messages).

#include <windows.h>
#include <commctrl.h>

#include "winkit/Control.h"

namespace winkit {

class Header : public Control {
public:
    int Count() const { return Header_GetItemCount(Window()); }
    HIMAGELIST SetImageList(HIMAGELIST list) { return Header_SetImageList(Window(), list); }
    // Shows image `image` of the image list on column `index` (with the given bitmap margin).
    void SetItemImage(int index, int image, int margin = 2) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        Header_GetItem(Window(), index, &item);
        item.mask = HDI_IMAGE | HDI_FORMAT;
        item.fmt |= HDF_IMAGE;
        item.iImage = image;
        Header_SetItem(Window(), index, &item);
        Header_SetBitmapMargin(Window(), margin);
    }
};

}  // namespace winkit

#pragma once
// A window region of every pixel of a bitmap that differs from a transparent colour.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace glyphard {

// Pixels are 0x00RRGGBB, top row first. Each maximal run of non-transparent pixels of a row
// becomes a rectangle one pixel high; rows are scanned from the bottom up.
std::vector<RECT> OpaqueRuns(const std::uint32_t* pixels, int width, int height, COLORREF transparent);

// The region of a bitmap (null when it cannot be read); empty when every pixel is transparent.
HRGN RegionFromBitmap(HBITMAP bitmap, COLORREF transparent);

}  // namespace glyphard

#include "Glyphard/skin/BitmapRegion.h"

#include <cstring>

#include "winkit/Gdi.h"

namespace glyphard {

std::vector<RECT> OpaqueRuns(const std::uint32_t* pixels, int width, int height, COLORREF transparent) {
    // COLORREF keeps red in its low byte, the pixels keep blue there, so the key is rebuilt:
    // RGB(255, 0, 128) becomes 0xFF0080.
    const std::uint32_t key = (GetRValue(transparent) << 16) | (GetGValue(transparent) << 8) | GetBValue(transparent);
    std::vector<RECT> runs;
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* row = pixels + static_cast<size_t>(y) * width;
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & 0xFFFFFF) == key) ++x;
            const int start = x;
            while (x < width && (row[x] & 0xFFFFFF) != key) ++x;
            // A row ending in transparent pixels leaves x equal to start and adds nothing. With
            // only columns 2, 3 and 5 of 6 opaque, the runs are 2 to 4 and 5 to 6, right edge
            // excluded.
            if (x > start) runs.push_back(RECT{start, y, x, y + 1});
        }
    }
    return runs;
}

HRGN RegionFromBitmap(HBITMAP bitmap, COLORREF transparent) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0) return nullptr;
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    BITMAPINFO header = winkit::TopDownBitmapInfo(width, height);
    HDC screen = ::GetDC(nullptr);
    const int read = ::GetDIBits(screen, bitmap, 0, height, pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (read != height) return nullptr;

    const std::vector<RECT> runs = OpaqueRuns(pixels.data(), width, height, transparent);
    // Header and rectangles must lie back to back: two runs take 32 + 2 * 16 = 64 bytes.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* region = reinterpret_cast<RGNDATA*>(data.data());
    region->rdh.dwSize = sizeof(RGNDATAHEADER);
    region->rdh.iType = RDH_RECTANGLES;
    region->rdh.nCount = static_cast<DWORD>(runs.size());
    region->rdh.nRgnSize = static_cast<DWORD>(runs.size() * sizeof(RECT));
    region->rdh.rcBound = RECT{0, 0, width, height};
    if (!runs.empty()) std::memcpy(region->Buffer, runs.data(), runs.size() * sizeof(RECT));
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), region);
}

}  // namespace glyphard

#include "Glyphard/browser/model/PreviewSize.h"

#include <algorithm>
#include <cstdint>

#include "Glyphard/process/AppSettings.h"

int TypedPreviewSize(std::wstring_view text) {
    return std::clamp(glyphard::ParseDecimal(text), kSmallestTypedSize, kLargestTypedSize);
}

int SteppedPreviewSize(int size, int step) {
    // Added in 64 bits, so a large step cannot overflow before the clamp.
    const std::int64_t stepped = static_cast<std::int64_t>(size) + step;
    return static_cast<int>(std::clamp<std::int64_t>(stepped, kSmallestSteppedSize, INT32_MAX / 1024));
}

int PreviewFontHeight(int points, int dotsPerInch) {
    // Rounds to the nearest pixel: 11 points at 96 dots per inch give 2184 / 144 = 15, returned as
    // -15.
    const std::int64_t pixels = (static_cast<std::int64_t>(points) * dotsPerInch * 2 + 72) / 144;
    return -static_cast<int>(pixels);
}

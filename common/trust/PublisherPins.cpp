#include "common/trust/PublisherPins.h"

#include <algorithm>

namespace common::trust {
namespace {

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

}  // namespace

bool PublisherPins::Contains(const Thumbprint& thumbprint) const {
    return std::find(thumbprints.begin(), thumbprints.end(), thumbprint) != thumbprints.end();
}

PublisherPins ParsePublisherPins(std::wstring_view text) {
    PublisherPins pins;
    std::size_t start = 0;
    // A start equal to the size is still a round, for the empty item after a last ";"; the next
    // start is then past the size and ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(L';', start), text.size());
        std::wstring digits;
        bool valid = true;
        for (wchar_t c : text.substr(start, end - start)) {
            if (IsBlank(c)) continue;
            if (HexValue(c) < 0 || digits.size() == 64) valid = false;
            // Stopping at 65 bounds the memory for an overlong item while its size still differs
            // from 64. Invalid characters are stored too, so an item made only of them counts as
            // rejected rather than as blank.
            if (digits.size() < 65) digits.push_back(c);
        }
        if (!digits.empty()) {
            if (valid && digits.size() == 64) {
                Thumbprint thumbprint{};
                for (std::size_t i = 0; i < thumbprint.size(); ++i) {
                    // Two digits make one byte, the high one first: "a3" is 10 * 16 + 3 = 163.
                    thumbprint[i] = static_cast<std::uint8_t>(HexValue(digits[2 * i]) * 16 + HexValue(digits[2 * i + 1]));
                }
                pins.thumbprints.push_back(thumbprint);
            } else {
                ++pins.rejected;
            }
        }
        start = end + 1;
    }
    return pins;
}

std::wstring ThumbprintHex(const Thumbprint& thumbprint) {
    static constexpr wchar_t kHex[] = L"0123456789abcdef";
    std::wstring text;
    for (std::uint8_t byte : thumbprint) {
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 0x0f]);
    }
    return text;
}

}  // namespace common::trust

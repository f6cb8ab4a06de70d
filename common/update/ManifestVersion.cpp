#include "common/update/ManifestVersion.h"

#include <limits>

namespace common::update {

Version ParseVersion(std::wstring_view text) {
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    Version version{};
    std::size_t component = 0;
    std::size_t i = 0;
    while (component < version.size()) {
        std::uint32_t value = 0;
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
            const auto digit = static_cast<std::uint32_t>(text[i] - L'0');
            // Sticks at the maximum instead of wrapping: after 429496729 a digit 5 still fits, but
            // a 6 gives kMax, and further digits leave it there.
            value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
        }
        version[component++] = value;
        // Skips whatever follows the digits up to the next dot: "1.2b.3" reads as 1, 2, 3, 0.
        const std::size_t dot = text.find(L'.', i);
        if (dot == std::wstring_view::npos) break;
        i = dot + 1;
    }
    return version;
}

int CompareVersions(const Version& a, const Version& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

bool IsNewerVersion(std::wstring_view local, std::wstring_view server, bool badgeOnly, bool& newVersionBadge) {
    const Version l = ParseVersion(local);
    const Version s = ParseVersion(server);
    for (std::size_t i = 0; i < 2; ++i) {
        if (s[i] > l[i]) {
            if (!badgeOnly) return true;
            newVersionBadge = true;
            return false;
        }
        // A lower major or minor version on the server ends the comparison, whatever its build.
        if (s[i] < l[i]) return false;
    }
    if (s[2] != l[2]) return s[2] > l[2];
    return s[3] > l[3];
}

}  // namespace common::update

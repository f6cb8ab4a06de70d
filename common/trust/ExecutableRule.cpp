#include "common/trust/ExecutableRule.h"

#include <cstdint>

#include "common/text/IgnoreCase.h"

namespace common::trust {
namespace {

constexpr std::wstring_view kExecutableExtensions[] = {L"exe", L"dll", L"ocx", L"cpl", L"scr", L"com", L"sys",
                                                       L"msi", L"bat", L"cmd", L"js",  L"vbs", L"ps1", L"lnk"};
constexpr std::size_t kPeOffsetField = 0x3C;

}  // namespace

bool HasExecutableExtension(std::wstring_view name) {
    // Windows drops trailing dots and blanks from a name: "a.exe." is "a.exe".
    while (!name.empty() && (name.back() == L'.' || name.back() == L' ')) name.remove_suffix(1);
    // Only the part after the last dot counts: "a.exe.txt" has the extension "txt".
    const std::size_t dot = name.rfind(L'.');
    if (dot == std::wstring_view::npos) return false;
    const std::wstring_view extension = name.substr(dot + 1);
    for (std::wstring_view executable : kExecutableExtensions) {
        if (EqualsIgnoreCase(extension, executable)) return true;
    }
    return false;
}

bool StartsLikeProgram(std::string_view head) { return head.size() >= 2 && head[0] == 'M' && head[1] == 'Z'; }

bool IsPortableExecutable(std::string_view head) {
    if (!StartsLikeProgram(head) || head.size() < kPeOffsetField + 4) return false;
    std::uint32_t offset = 0;
    // The offset is stored low byte first, so the loop runs from the highest byte down: 80 00 00
    // 00 gives 0x80.
    for (int i = 3; i >= 0; --i) offset = (offset << 8) | static_cast<std::uint8_t>(head[kPeOffsetField + i]);
    // Comparing the offset with the size first keeps the subtraction from wrapping.
    if (offset > head.size() || head.size() - offset < 4) return false;
    return head.compare(offset, 4, std::string_view("PE\0\0", 4)) == 0;
}

}  // namespace common::trust

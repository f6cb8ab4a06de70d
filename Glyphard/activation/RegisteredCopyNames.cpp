#include "Glyphard/activation/RegisteredCopyNames.h"

#include <cstdint>

#include "common/crypto/Sha256.h"
#include "common/text/TextConversion.h"

using common::AnsiToWide;
using common::Cp949ToWide;
using common::Sha256Hex;
using common::WideToAnsi;
using common::WideToCp949;

namespace glyphard::activation {

namespace {

constexpr std::size_t kLegacyLongestInput = 255;

// ASCII is the same in every code page: most names need no conversion.
bool IsAscii(std::wstring_view text) {
    for (wchar_t unit : text) {
        if (static_cast<std::uint32_t>(unit) >= 0x80) return false;
    }
    return true;
}

void AppendUtf16Units(std::wstring_view text, std::string& bytes) {
    for (wchar_t unit : text) {
        const auto code = static_cast<std::uint32_t>(unit);
        bytes.push_back(static_cast<char>(code & 0xFF));
        bytes.push_back(static_cast<char>((code >> 8) & 0xFF));
    }
}

}  // namespace

std::string CatalogueCopyDigestInput(std::wstring_view fileName) {
    if (IsAscii(fileName)) return std::string(fileName.begin(), fileName.end());
    std::string bytes = WideToCp949(fileName);
    if (Cp949ToWide(bytes) == fileName) return bytes;
    std::string whole(1, '\0');
    AppendUtf16Units(fileName, whole);
    return whole;
}

std::string LegacyCatalogueCopyDigestInput(std::wstring_view fileName) {
    std::string bytes = IsAscii(fileName) ? std::string(fileName.begin(), fileName.end()) : WideToAnsi(fileName);
    if (bytes.size() > kLegacyLongestInput) bytes.resize(kLegacyLongestInput);
    return bytes;
}

bool LegacyCopyBelongsOnlyTo(std::wstring_view fileName, std::string_view legacyInput) {
    if (AnsiToWide(legacyInput) != fileName) return false;
    const std::wstring as949 = Cp949ToWide(legacyInput);
    return as949 == fileName || WideToCp949(as949) != legacyInput;
}

std::wstring CompanionCopyName(std::wstring_view fileName) {
    std::string units;
    AppendUtf16Units(fileName, units);
    const std::wstring digest = Sha256Hex(units);
    return digest.empty() ? digest : digest + L".companion";
}

}  // namespace glyphard::activation

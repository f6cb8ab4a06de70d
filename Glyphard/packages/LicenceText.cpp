#include "Glyphard/packages/LicenceText.h"

#include <algorithm>
#include <cstdint>

#include "common/io/FileStream.h"
#include "common/text/TextConversion.h"

using common::Cp949ToWide;
using common::FileReader;
using common::Utf8ToWide;

namespace {

// The lead byte gives the length, with 0 for a byte that cannot start a character. EA B0 80 passes
// as one character of three bytes, while B0 A1, a code page 949 pair, fails at its first byte. A
// character cut off by the end also fails.
bool IsValidUtf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[at]);
        std::size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
        } else if (lead >= 0xE0) {
            length = lead <= 0xEF ? 3 : 0;
        } else if (lead >= 0xC2) {
            length = 2;
        } else if (lead >= 0x80) {
            length = 0;
        }
        if (length == 0 || at + length > bytes.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<std::uint8_t>(bytes[at + i]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

std::wstring Utf16LittleEndian(std::string_view bytes) {
    std::wstring text;
    text.reserve(bytes.size() / 2);
    // An odd last byte is dropped, as it makes no whole unit.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        text.push_back(static_cast<wchar_t>(static_cast<std::uint8_t>(bytes[at]) |
                                            (static_cast<std::uint8_t>(bytes[at + 1]) << 8)));
    }
    return text;
}

std::wstring WithCrLfLines(std::wstring_view text) {
    std::wstring lines;
    lines.reserve(text.size() + text.size() / 16 + 2);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring_view::npos) end = text.size();
        lines.append(text.substr(start, end - start));
        lines += L"\r\n";
        // CR LF counts as one break, so "a\r\n\r\nb" gives three lines, the middle one empty. The
        // last line gets a break even if it had none; empty text stays empty.
        if (end < text.size() && text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ++end;
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::wstring DecodeLicenceText(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return Utf16LittleEndian(bytes.substr(2));
    // The marks are tested before the UTF-8 check, since a marked UTF-8 file would pass it too and
    // keep its mark in the text.
    if (bytes.starts_with("\xEF\xBB\xBF")) return Utf8ToWide(bytes.substr(3));
    if (IsValidUtf8(bytes)) return Utf8ToWide(bytes);
    return Cp949ToWide(bytes);
}

std::wstring ReadLicenceText(const std::wstring& path) {
    FileReader file;
    if (!file.Open(path)) return {};
    // A file of 3 MB gives a buffer of 1048576 bytes, a smaller one its own size.
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kLicenceTextLimit)), '\0');
    if (!bytes.empty() && !file.ReadAt(0, bytes.data(), bytes.size())) return {};
    // A cut file ends at its last whole line, so no character is split.
    if (file.Size() > bytes.size()) {
        if (const std::size_t lastLine = bytes.rfind('\n'); lastLine != std::string::npos) bytes.resize(lastLine + 1);
    }
    return WithCrLfLines(DecodeLicenceText(bytes));
}

#include "common/text/UrlText.h"

#include "common/text/TextConversion.h"

namespace common {

std::wstring PercentEncodeSegment(std::wstring_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::wstring encoded;
    for (unsigned char byte : WideToUtf8(name)) {
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '(' || byte == ')';
        if (plain) {
            encoded.push_back(static_cast<wchar_t>(byte));
        } else {
            encoded.push_back(L'%');
            // The high half of the byte goes first: a blank, byte 0x20, becomes "%20".
            encoded.push_back(static_cast<wchar_t>(kHex[byte >> 4]));
            encoded.push_back(static_cast<wchar_t>(kHex[byte & 0x0f]));
        }
    }
    return encoded;
}

std::wstring UrlForFile(std::wstring_view baseUrl, std::wstring_view fileName) {
    return std::wstring(baseUrl) + PercentEncodeSegment(fileName);
}

}  // namespace common

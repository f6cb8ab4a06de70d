#include "common/io/SafeFileName.h"

namespace common {
namespace {

wchar_t UpperAscii(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool SameLetters(std::wstring_view text, std::wstring_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (UpperAscii(text[i]) != upper[i]) return false;
    }
    return true;
}

// "NUL.ttf" opens the device, not a file of the folder, whatever the extension.
bool NamesADevice(std::wstring_view name) {
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') stem.remove_suffix(1);
    for (std::wstring_view device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (SameLetters(stem, device)) return true;
    }
    if (stem.size() != 4) return false;
    const std::wstring_view kind = stem.substr(0, 3);
    const wchar_t digit = stem[3];
    const bool numbered = (digit >= L'1' && digit <= L'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    return numbered && (SameLetters(kind, L"COM") || SameLetters(kind, L"LPT"));
}

}  // namespace

bool IsBareFileName(std::wstring_view name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    if (name.find_first_of(L"\\/:") != std::wstring_view::npos || name.find(L'\0') != std::wstring_view::npos) {
        return false;
    }
    // The system drops a trailing dot or space: "Package.dat." is "Package.dat".
    if (name.back() == L'.' || name.back() == L' ') return false;
    return !NamesADevice(name);
}

}  // namespace common

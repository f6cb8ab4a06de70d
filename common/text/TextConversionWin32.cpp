// Code page conversions through the system's own tables.
#include "common/text/TextConversion.h"

#include <windows.h>

#include <climits>

namespace common {

namespace {

// Best-fit mappings would turn characters the code page lacks into look-alikes ("à" into "a");
// the stored documents want the default character instead. UTF-8 and a few others reject the
// flag, so retry without it. A `capacity` of 0 measures. Returns the bytes written (or needed),
// 0 on failure.
int ConvertWide(UINT codePage, std::wstring_view text, char* out, int capacity) {
    const int length = static_cast<int>(text.size());
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    int result = WideCharToMultiByte(codePage, flags, text.data(), length, out, capacity, nullptr, nullptr);
    if (result == 0 && flags != 0 && GetLastError() == ERROR_INVALID_FLAGS)
        result = WideCharToMultiByte(codePage, 0, text.data(), length, out, capacity, nullptr, nullptr);
    return result > 0 ? result : 0;
}

// (The API counts in int: texts of 2 GB and more, which the program never forms, convert to
// nothing.)
std::string WideToMultiByte(UINT codePage, std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int needed = ConvertWide(codePage, text, nullptr, 0);
    if (needed == 0) return {};
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    bytes.resize(static_cast<std::size_t>(ConvertWide(codePage, text, bytes.data(), needed)));
    return bytes;
}

// For pieces of a longer text: room for the most the code page can take per unit, so that one
// call converts, instead of one to measure and one to convert.
void AppendWideToMultiByte(UINT codePage, int largestPerUnit, std::wstring_view text, std::string& bytes) {
    if (text.empty()) return;
    if (text.size() > static_cast<std::size_t>(INT_MAX / largestPerUnit)) {
        bytes += WideToMultiByte(codePage, text);
        return;
    }
    const int capacity = static_cast<int>(text.size()) * largestPerUnit;
    const std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(capacity));
    bytes.resize(at + static_cast<std::size_t>(ConvertWide(codePage, text, bytes.data() + at, capacity)));
}

std::wstring MultiByteToWide(UINT codePage, std::string_view bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX) return {};
    const int length = static_cast<int>(bytes.size());
    const int needed = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring text(static_cast<std::size_t>(needed), L'\0');
    const int written = MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), needed);
    text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return text;
}

constexpr UINT kKoreanCodePage = 949;

}  // namespace

std::string WideToCp949(std::wstring_view text) { return WideToMultiByte(kKoreanCodePage, text); }
std::wstring Cp949ToWide(std::string_view bytes) { return MultiByteToWide(kKoreanCodePage, bytes); }
void AppendWideToCp949(std::wstring_view text, std::string& bytes) { AppendWideToMultiByte(kKoreanCodePage, 2, text, bytes); }
std::string WideToAnsi(std::wstring_view text) { return WideToMultiByte(CP_THREAD_ACP, text); }
std::wstring AnsiToWide(std::string_view bytes) { return MultiByteToWide(CP_THREAD_ACP, bytes); }
std::string WideToUtf8(std::wstring_view text) { return WideToMultiByte(CP_UTF8, text); }
std::wstring Utf8ToWide(std::string_view bytes) { return MultiByteToWide(CP_UTF8, bytes); }

}  // namespace common

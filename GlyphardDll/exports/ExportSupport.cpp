#include "GlyphardDll/exports/ExportSupport.h"

#include <windows.h>

#include <algorithm>

#include "GlyphardDll/GlyphardDll.h"

std::unique_lock<std::mutex> LockDocuments() {
    static std::mutex documents;
    return std::unique_lock<std::mutex>(documents);
}

void CopyToOutBuffer(std::wstring_view value, wchar_t* out) {
    std::size_t count = std::min(value.size(), kPackageFieldCapacity - 1);
    // A value of 1,100 characters gives a count of 1,023; if character 1,022 is a high surrogate,
    // the count drops to 1,022 and the pair is left out whole.
    if (count < value.size() && count > 0 && IS_HIGH_SURROGATE(value[count - 1])) --count;
    value.copy(out, count);
    out[count] = L'\0';
}

void CreateFolderOf(const std::wstring& filePath) {
    const std::size_t end = filePath.find_last_of(L"\\/");
    if (end == std::wstring::npos || end == 0) return;
    const std::wstring folder = filePath.substr(0, end);
    // Each level from the top; the existing ones (and a drive or share) simply fail.
    for (std::size_t at = folder.find_first_of(L"\\/", 1); ; at = folder.find_first_of(L"\\/", at + 1)) {
        // For "C:\a\b\f.dat" the levels are "C:", "C:\a" and "C:\a\b". The last comes from npos,
        // which makes substr return the whole folder.
        const std::wstring level = folder.substr(0, at);
        ::CreateDirectoryW(level.c_str(), nullptr);
        if (at == std::wstring::npos) break;
    }
}

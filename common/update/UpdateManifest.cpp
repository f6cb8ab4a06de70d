#include "common/update/UpdateManifest.h"

#include <limits>

#include "common/xml/XmlNode.h"

namespace common::update {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

}  // namespace

std::uint64_t ParseCount(std::wstring_view text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - L'0');
        if (value > (kMax - digit) / 10) return kMax;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::uint64_t> ParseFileSize(std::wstring_view text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - L'0');
        if (value > (kMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

UpdateManifest ReadManifest(const XmlNode& root) {
    UpdateManifest manifest;
    manifest.updateDate = XmlGetChildValue(&root, L"UPDATEDATE");
    manifest.version = XmlGetChildValue(&root, L"VERSION");
    manifest.comment = XmlGetChildValue(&root, L"COMMENT");
    manifest.fileCount = ParseCount(XmlGetChildValue(&root, L"FILECOUNT"));
    manifest.transferSize = ParseCount(XmlGetChildValue(&root, L"TRANSFERSIZE"));
    if (const XmlNode* list = XmlFindChild(&root, L"FILELIST")) {
        // Each child becomes an entry in document order, even one without a FILENAME, which gives
        // an empty name.
        for (const XmlNode* entry : list->GetChildren()) {
            manifest.files.push_back(
                ManifestFile{XmlGetChildValue(entry, L"FILENAME"), XmlGetChildValue(entry, L"FILESIZE")});
        }
    }
    return manifest;
}

std::wstring ManifestText(const XmlNode& root) {
    XmlWriteOptions options = DefaultWriteOptions;
    return root.GetXml(options);
}

}  // namespace common::update

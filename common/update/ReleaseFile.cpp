#include "common/update/ReleaseFile.h"

#include "common/settings/AppFileNames.h"
#include "common/io/SafeFileName.h"
#include "common/text/IgnoreCase.h"
#include "common/text/UrlText.h"

namespace common::update {
namespace {

// The suffix plus at least one character of a name, which also keeps the subtraction of the suffix
// length from wrapping.
constexpr std::size_t kMinimumNameLength = 6;
constexpr std::size_t kSuffixLength = 5;

// Every part between separators is a real name: not empty, not "." or "..".
bool PartsAreNames(std::wstring_view path, wchar_t separator) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(separator, start);
        const std::wstring_view part = path.substr(start, end == std::wstring_view::npos ? path.npos : end - start);
        if (part.empty() || part == L"." || part == L"..") return false;
        if (end == std::wstring_view::npos) return true;
        start = end + 1;
    }
}

std::wstring_view LastComponent(std::wstring_view path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

// Its download would land on one of the updater's own records in "update".
bool IsUpdaterRecord(std::wstring_view fileName) {
    for (std::wstring_view record : {std::wstring_view(kDownloadedManifestName), std::wstring_view(kUpdateFailureName),
                                     std::wstring_view(kInstallJournalName),
                                     std::wstring_view(kPreviousFilesFolderName)}) {
        if (EqualsIgnoreCase(fileName, LastComponent(record))) return true;
    }
    return false;
}

}  // namespace

bool IsUserDocument(std::wstring_view path) {
    // Only the last component is compared, so these names are protected in every folder.
    const std::wstring_view name = LastComponent(path);
    for (std::wstring_view document : {std::wstring_view(kPackageDocumentName), std::wstring_view(kConfigFileName),
                                       std::wstring_view(kLogFileName), std::wstring_view(kInstalledManifestName)}) {
        if (EqualsIgnoreCase(name, document)) return true;
    }
    return EndsWithIgnoreCase(name, L".info");
}

ReleaseFile PlanReleaseFile(std::wstring_view fileName) {
    ReleaseFile file;
    file.fileName = fileName;
    if (!IsBareFileName(fileName)) {
        file.refusal = L"not a bare file name";
        return file;
    }
    if (fileName.size() < kMinimumNameLength) {
        file.refusal = L"shorter than six characters";
        return file;
    }
    if (IsUpdaterRecord(fileName)) {
        file.refusal = L"one of the updater's own files in \"update\"";
        return file;
    }
    file.downloadPath = std::wstring(kUpdateFolderName) + L"\\" + file.fileName;
    if (EqualsIgnoreCase(fileName, kUpdaterCopyName)) {
        file.updaterCopy = true;
        return file;
    }
    if (!PartsAreNames(fileName, L'_')) {
        file.refusal = L"an empty, \".\" or \"..\" part";
        file.downloadPath.clear();
        return file;
    }
    std::wstring installed(fileName.substr(0, fileName.size() - kSuffixLength));
    for (wchar_t& c : installed) c = c == L'_' ? L'\\' : c;
    if (!PartsAreNames(installed, L'\\')) {
        file.refusal = L"no file name once the suffix is removed";
        file.downloadPath.clear();
        return file;
    }
    if (IsUserDocument(installed)) {
        file.refusal = L"one of the user's documents";
        file.downloadPath.clear();
        return file;
    }
    file.installPath = std::move(installed);
    return file;
}

std::wstring ReleaseFileUrl(std::wstring_view serviceRoot, std::wstring_view updateDate, std::wstring_view version,
                            std::wstring_view fileName) {
    while (!serviceRoot.empty() && serviceRoot.back() == L'/') serviceRoot.remove_suffix(1);
    // With its trailing slashes gone, the root is followed by exactly one.
    std::wstring url(serviceRoot);
    url += L"/update2/";
    // Date and version form a single path segment, so a "/" in either is encoded and cannot add a
    // folder.
    url += PercentEncodeSegment(std::wstring(updateDate) + L"_" + std::wstring(version));
    url += L"/";
    url += PercentEncodeSegment(fileName);
    return url;
}

}  // namespace common::update

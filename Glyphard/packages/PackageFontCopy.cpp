#include "Glyphard/packages/PackageFontCopy.h"

#include <unordered_map>
#include <vector>

#include "Glyphard/packages/PackageFile.h"
#include "common/io/FileSystem.h"
#include "common/log/Log.h"
#include "unzip/Unzip.h"

using common::JoinPath;
using common::WriteLog;

namespace {

// Closes the archive on every path out.
struct OpenArchive {
    HUNZIP handle = nullptr;
    ~OpenArchive() {
        if (handle != nullptr) UnzipClose(handle);
    }
};

}  // namespace

PackageFontCopyResult CopyPackageFonts(const std::wstring& archivePath, const std::vector<std::wstring>& fontFileNames,
                                       const std::wstring& targetFolder, std::uint64_t entrySizeCap,
                                       std::uint64_t totalSizeCap, const FontCopyStep& step) {
    PackageFontCopyResult result;
    OpenArchive archive;
    result.openStatus = UnzipOpenFileW(&archive.handle, archivePath.c_str(), "", entrySizeCap);
    if (result.openStatus != ZipStatus::Ok) {
        WriteLog(L"[CPackage_InstallDlg] %ls : %ls", archivePath.c_str(), ZipStatusName(result.openStatus));
        return result;
    }

    // Base name -> the first entry of that name in index order. Entries come reduced to their
    // base name, so fonts in sub-folders are found; entries that name no file come empty.
    ZIPENTRY entry;
    entry.index = -1;
    UnzipGetItemW(archive.handle, &entry);
    const int entryCount = entry.index;
    std::unordered_map<std::wstring, ZIPENTRY> entriesByName;
    for (int index = 0; index < entryCount; ++index) {
        entry.index = index;
        if (UnzipGetItemW(archive.handle, &entry) != ZipStatus::Ok || entry.name.empty()) continue;
        entriesByName.try_emplace(entry.name, entry);
    }

    // The names are taken once (a refused one is logged once); a list that names the same entry
    // twice counts it once.
    std::vector<std::wstring> names;
    names.reserve(fontFileNames.size());
    std::uint64_t total = 0;
    std::unordered_map<std::wstring, bool> counted;
    for (const std::wstring& listed : fontFileNames) {
        const std::wstring& name = names.emplace_back(AcceptPackageFontFileName(listed));
        const auto found = name.empty() ? entriesByName.end() : entriesByName.find(name);
        if (found == entriesByName.end() || !counted.try_emplace(name, true).second) continue;
        const std::uint64_t size = found->second.size;
        total = size > UINT64_MAX - total ? UINT64_MAX : total + size;
    }
    if (total > totalSizeCap) {
        WriteLog(L"[CPackage_InstallDlg] %ls : the fonts unpack to %llu bytes, more than %llu; nothing unpacked",
                 archivePath.c_str(), static_cast<unsigned long long>(total),
                 static_cast<unsigned long long>(totalSizeCap));
        result.overTotalCap = true;
        result.refused = static_cast<int>(fontFileNames.size());
        return result;
    }

    int done = 0;
    for (const std::wstring& name : names) {
        if (name.empty()) {
            ++result.refused;
        } else if (auto found = entriesByName.find(name); found == entriesByName.end()) {
            ++result.notInArchive;
        } else {
            const std::wstring target = JoinPath(targetFolder, name);
            const ZipStatus status = UnzipItemToFileW(archive.handle, target.c_str(), &found->second);
            if (status == ZipStatus::Ok) {
                ++result.copied;
            } else {
                ++result.refused;
                WriteLog(L"[CPackage_InstallDlg] %ls : %ls", name.c_str(), ZipStatusName(status));
            }
        }
        ++done;
        if (step && !step(done)) {
            result.stopped = true;
            break;
        }
    }
    return result;
}

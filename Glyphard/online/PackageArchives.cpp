/*
 * Works out which ticked packages lack a stored font file, downloads their archives and extracts
 * the entries into the catalogue store. ZipFileDownload drives it all: PlanArchiveDownloads gives
 * the package-to-archive map, each archive arrives under a ".part" name and is renamed once
 * complete, and UnzipFile extracts it through a copy named after the package. The set of archives
 * downloaded by this object decides whether a file in the download folder may be used. Window
 * messages are processed between steps, which is also where a quit or the stop check takes effect.
 */
#include "Glyphard/online/PackageArchives.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Glyphard/process/AppState.h"
#include "Glyphard/online/DownloadProgress.h"
#include "common/net/FileDownload.h"
#include "Glyphard/activation/ProgressView.h"
#include "Glyphard/online/UnzipEntryCap.h"
#include "common/text/UrlText.h"
#include "common/io/FileStream.h"
#include "common/io/FileSystem.h"
#include "common/io/SafeFileName.h"
#include "common/log/Log.h"
#include "unzip/Unzip.h"
#include "winkit/MessagePump.h"

using glyphard::library::FindStoredFontFile;
using glyphard::library::IsLocalPackageGroup;
using glyphard::library::LibraryFolders;
using glyphard::library::_FontInfo;

using common::AtomicFileWriter;
using common::DownloadOptions;
using common::FileDownloadFromURL;
using common::FileExists;
using common::FileReader;
using common::IsBareFileName;
using common::JoinPath;
using common::UrlForFile;
using common::WriteLog;

namespace glyphard::online {

namespace {

// Bytes copied between two rounds of message processing: an archive of 25,000,000 bytes goes in
// pieces of 10, 10 and 5 million.
constexpr std::size_t kCopyPiece = 10000000;

// The search resumes at the erased position, so a longer run shrinks to a single backslash too.
// UnzipFile passes both its paths through here, so that its comparison is not misled by a doubled
// separator.
void CollapseDoubledBackslashes(std::wstring& path) {
    for (std::size_t at = path.find(L"\\\\"); at != std::wstring::npos; at = path.find(L"\\\\", at)) {
        path.erase(at, 1);
    }
}

// A minimal record for FindStoredFontFile. Planning and extraction both build it here, so the path
// checked for a missing file is the path an entry of that name is extracted to.
_FontInfo CatalogueFile(const std::wstring& fileName) {
    _FontInfo font;
    font.FILENAME = fileName;
    font.IsLocalPackage = false;
    return font;
}

// What the entries that would be extracted declare, added up (saturating).
std::uint64_t UnpackedSize(HUNZIP archive, int count) {
    std::uint64_t total = 0;
    for (int index = 0; index < count; ++index) {
        ZIPENTRY entry;
        entry.index = index;
        if (UnzipGetItemW(archive, &entry) != ZipStatus::Ok || entry.name.empty()) continue;
        // Compared by subtraction because the sum itself could wrap round to a small number and
        // pass the unpack cap.
        total = entry.size > UINT64_MAX - total ? UINT64_MAX : total + entry.size;
    }
    return total;
}

}  // namespace

// First collects the packages with a missing file, each with an empty archive name, then fills in
// the names from the ticked items. Only packages found in both places survive.
std::map<std::wstring, std::wstring> PlanArchiveDownloads(const LibraryFolders& folders,
                                                          const std::vector<FontListRow>& rows,
                                                          const PackageTreeItem& ticked) {
    std::map<std::wstring, std::wstring> archives;
    for (const FontListRow& row : rows) {
        if (IsLocalPackageGroup(row.groupName)) continue;
        const std::wstring stored = FindStoredFontFile(folders, CatalogueFile(row.fileName));
        // emplace keeps an existing key, so a package with five missing files still gets one entry
        // and one download.
        if (stored.empty() || !FileExists(stored)) archives.emplace(row.packageName, std::wstring());
    }
    if (archives.empty()) return archives;
    auto take = [&](const PackageTreeItem& item) {
        if (auto it = archives.find(item.text); it != archives.end()) it->second = item.archiveName;
    };
    // An item without children is itself the package; otherwise its direct children are the
    // packages, and nothing deeper is looked at.
    if (ticked.children.empty()) {
        take(ticked);
    } else {
        for (const PackageTreeItem& child : ticked.children) take(child);
    }
    // A name still empty means that the package was not ticked or its item carries no archive.
    std::erase_if(archives, [](const auto& entry) { return entry.second.empty(); });
    return archives;
}

// `folders` is kept by reference and must outlive this object. The caps are read here once; later
// changes to the settings need the setters.
PackageArchives::PackageArchives(const LibraryFolders& folders, std::wstring fontFileUrl)
    : m_folders(folders),
      m_fontFileUrl(std::move(fontFileUrl)),
      m_entrySizeCap(ReadUnzipEntryCap()),
      m_archiveSizeCap(TheAppState().settings.archiveCap),
      m_unpackCap(TheAppState().settings.archiveUnpackCap) {}

bool PackageArchives::PumpAndCheckStop() const { return !winkit::PumpWaitingMessages() || (m_stop && m_stop()); }

// True means only that the work was not stopped: an invalid name, a failed download or a failed
// extraction is passed over and the next archive is tried.
bool PackageArchives::ZipFileDownload(const std::vector<FontListRow>& rows, const PackageTreeItem& ticked) {
    for (const auto& [packageName, archiveName] : PlanArchiveDownloads(m_folders, rows, ticked)) {
        // The archive name comes from the catalogue; it names a file in the download folder.
        if (!IsBareFileName(archiveName)) {
            WriteLog(L"[CPackage::ZipFileDownload] Invalid archive name skipped : %ls", archiveName.c_str());
            continue;
        }
        const std::wstring url = UrlForFile(m_fontFileUrl, archiveName);
        const std::wstring local = m_folders.downloadFolder + archiveName;
        // A package ticked again in the same run skips the download but is unpacked again, which
        // restores font files deleted in the meantime.
        if (m_downloaded.count(local) == 0) {
            if (FileExists(local)) {
                WriteLog(L"[CPackage::ZipFileDownload] %ls was not downloaded by this run; downloaded again",
                         local.c_str());
            }
            if (PumpAndCheckStop()) return false;
            if (m_progress != nullptr) {
                m_progress->SetTitle(m_trayStart ? L"폰트 다운로드 중" : L"폰트를 다운로드 중입니다.");
                m_progress->SetItem(packageName);
                m_progress->OpenProgress(!m_trayStart);
            }
            DownloadProgress callback(m_progress);
            callback.SetStopCheck(m_stop);
            const std::wstring partial = local + L".part";
            DownloadOptions options;
            options.sizeCap = m_archiveSizeCap;
            bool downloaded = FileDownloadFromURL(url, partial, &callback, options);
            // A partial archive must not be taken for a downloaded one at the next tick.
            if (downloaded) downloaded = MoveFileExW(partial.c_str(), local.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
            if (downloaded) {
                m_downloaded.insert(local);
            } else {
                DeleteFileW(partial.c_str());
                WriteLog(L"[CPackage::ZipFileDownload][FAIL]FileDownloadFromURL : %ls", url.c_str());
            }
            if (m_progress != nullptr) m_progress->ResetProgress();
            // Asked only after the partial file and the progress display have been dealt with, so
            // a stopped download leaves neither behind.
            if (callback.StopRequested()) return false;
        }
        if (m_downloaded.count(local) != 0 && FileExists(local)) UnzipFile(packageName, local);
    }
    return true;
}

// `to` counts as written only when Commit succeeds; a failed read or write returns before it.
bool PackageArchives::CopyArchive(const std::wstring& from, const std::wstring& to) {
    FileReader reader;
    AtomicFileWriter writer;
    if (!reader.Open(from) || !writer.Open(to)) return false;
    // The buffer is never larger than the file: 3,000 bytes for an archive of 3,000. An empty file
    // skips the loop and is committed empty.
    std::vector<char> piece(static_cast<std::size_t>(std::min<std::uint64_t>(reader.Size(), kCopyPiece)));
    for (std::uint64_t offset = 0; offset < reader.Size();) {
        const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(reader.Size() - offset, kCopyPiece));
        if (!reader.ReadAt(offset, piece.data(), length) || !writer.Write(piece.data(), length)) return false;
        offset += length;
        if (offset < reader.Size()) winkit::PumpWaitingMessages();
    }
    return writer.Commit();
}

bool PackageArchives::UnzipFile(const std::wstring& packageName, const std::wstring& downloadedPath) {
    // The package name comes from the catalogue and names the archive copy.
    if (!IsBareFileName(packageName + L".zip")) {
        WriteLog(L"[CPackage::UnzipFile] Invalid package name skipped : %ls", packageName.c_str());
        return false;
    }
    std::wstring archivePath = JoinPath(m_folders.downloadFolder, packageName + L".zip");
    std::wstring downloaded = downloadedPath;
    CollapseDoubledBackslashes(archivePath);
    CollapseDoubledBackslashes(downloaded);
    WriteLog(L"%ls unzip\n", archivePath.c_str());

    // For package "A", archive "A.zip" gives equal paths and no copy, while "A_2.zip" is copied to
    // "A.zip". Only a copy is deleted afterwards; the downloaded file must stay, since
    // m_downloaded still lists it.
    const bool copied = archivePath != downloaded;  // an archive named after its package is used in place
    if (copied && !CopyArchive(downloaded, archivePath)) {
        WriteLog(L"[CPackage::UnzipFile][FAIL] copy : %ls", downloaded.c_str());
        return false;
    }
    HUNZIP archive = nullptr;
    ZipStatus status = UnzipOpenFileW(&archive, archivePath.c_str(), "", m_entrySizeCap);
    if (status != ZipStatus::Ok) {
        WriteLog(L"[CPackage::UnzipFile][FAIL] %ls : %ls", archivePath.c_str(), ZipStatusName(status));
        if (copied) DeleteFileW(archivePath.c_str());
        return false;
    }
    ZIPENTRY entry;
    // Index -1 asks about the archive as a whole, and the call puts the number of entries into
    // `index`.
    entry.index = -1;
    UnzipGetItemW(archive, &entry);
    const int count = entry.index;
    // Checked before anything is written: extraction holds every entry to the size it declares.
    if (const std::uint64_t unpacked = UnpackedSize(archive, count); unpacked > m_unpackCap) {
        WriteLog(L"[CPackage::UnzipFile][FAIL] %ls : unpacks to %llu bytes, more than %llu", archivePath.c_str(),
                 static_cast<unsigned long long>(unpacked), static_cast<unsigned long long>(m_unpackCap));
        UnzipClose(archive);
        if (copied) DeleteFileW(archivePath.c_str());
        return false;
    }

    if (m_progress != nullptr) {
        m_progress->SetTitle(m_trayStart ? L"폰트 사용 준비중" : L"폰트를 사용하기 위해 준비중입니다...");
        m_progress->SetRange(0, count);
        m_progress->OpenProgress(!m_trayStart);
    }
    for (int index = 0; index < count; ++index) {
        entry.index = index;
        if (UnzipGetItemW(archive, &entry) != ZipStatus::Ok) continue;
        if (entry.name.empty()) {
            WriteLog(L"[CPackage::UnzipFile] entry %d has no usable file name, skipped", index);
        } else {
            const std::wstring target = FindStoredFontFile(m_folders, CatalogueFile(entry.name));
            status = UnzipItemToFileW(archive, target.c_str(), &entry);
            // One bad entry does not end the extraction, and the method still returns true. The
            // font it should have supplied stays missing, so the next plan selects the package
            // again.
            if (status != ZipStatus::Ok)
                WriteLog(L"[CPackage::UnzipFile][FAIL] %ls : %ls", entry.name.c_str(), ZipStatusName(status));
        }
        if (m_progress != nullptr) {
            m_progress->SetItem(entry.name);
            m_progress->SetPos(index + 1);
        }
        // Leaves the loop rather than the method, so that the archive is closed, the copy deleted
        // and the progress reset.
        if (PumpAndCheckStop()) break;
    }
    // Closed before the delete, because Windows can refuse to delete a file that is still open.
    UnzipClose(archive);
    if (copied) DeleteFileW(archivePath.c_str());
    if (m_progress != nullptr) m_progress->ResetProgress();
    return true;
}

}  // namespace glyphard::online

#pragma once
// Package archives of the catalogue: when the user ticks a package (or a group of packages) in
// the tree, the archives of the packages whose font files are missing are downloaded into the
// download folder and unpacked into the catalogue store.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Glyphard/library/LibraryFolders.h"
#include "unzip/ZipArchive.h"

namespace glyphard::activation {
class IProgressView;
}

namespace glyphard::online {

// What the font list shows of one row.
struct FontListRow {
    std::wstring groupName;
    std::wstring packageName;
    std::wstring fileName;
};

// A ticked item of the package tree: its text, the archive name it carries, its children.
struct PackageTreeItem {
    std::wstring text;
    std::wstring archiveName;
    std::vector<PackageTreeItem> children;
};

// Package name -> archive name, for the packages under `ticked` that have a list row whose
// stored file is missing. Package-file rows ("LOCAL_PACKAGE") are never fetched.
std::map<std::wstring, std::wstring> PlanArchiveDownloads(const library::LibraryFolders& folders,
                                                          const std::vector<FontListRow>& rows,
                                                          const PackageTreeItem& ticked);

class PackageArchives {
public:
    // The caps come from the settings: "UnzipEntryLimitMB" (UnzipEntryCap.h) for one entry,
    // "ArchiveLimitMB" for the download and "ArchiveUnpackLimitMB" for all an archive unpacks to.
    PackageArchives(const library::LibraryFolders& folders, std::wstring fontFileUrl);

    void SetProgressView(activation::IProgressView* progress) { m_progress = progress; }
    // The program runs from the notification area: the progress window is small and terse.
    void SetTrayMode(bool trayStart) { m_trayStart = trayStart; }
    void SetEntrySizeCap(std::uint64_t cap) { m_entrySizeCap = cap; }
    void SetArchiveSizeCap(std::uint64_t cap) { m_archiveSizeCap = cap; }
    void SetUnpackCap(std::uint64_t cap) { m_unpackCap = cap; }
    // Asked between steps: true stops the work (the program closes).
    void SetStopCheck(std::function<bool()> stop) { m_stop = std::move(stop); }

    // Downloads (unless this run already downloaded it) and unpacks. An archive found in the
    // download folder that this run did not make is not trusted (the folder is the user's
    // temporary folder, which every program of the user can write): it is downloaded again.
    // False when a quit message or the stop check stopped it.
    bool ZipFileDownload(const std::vector<FontListRow>& rows, const PackageTreeItem& ticked);
    // Unpacks a downloaded archive into the catalogue store; TrueType files get their stored name.
    // An archive whose entries add up to more than the unpack cap yields nothing.
    bool UnzipFile(const std::wstring& packageName, const std::wstring& downloadedPath);

private:
    bool CopyArchive(const std::wstring& from, const std::wstring& to);
    // Waiting messages processed; true when the work must stop.
    bool PumpAndCheckStop() const;

    const library::LibraryFolders& m_folders;
    std::wstring m_fontFileUrl;
    activation::IProgressView* m_progress = nullptr;
    bool m_trayStart = false;
    std::uint64_t m_entrySizeCap = kDefaultEntrySizeCap;
    std::uint64_t m_archiveSizeCap;
    std::uint64_t m_unpackCap;
    std::function<bool()> m_stop;
    std::set<std::wstring> m_downloaded;  // archives this run put into the download folder
};

}  // namespace glyphard::online

/*
 * Puts a handle-based interface over ZipArchive. Opening creates a heap object that holds both the
 * file source and the archive reading from it, the item calls look entries up by index through
 * that handle, and closing deletes it. Extraction streams the entry's bytes from
 * ZipArchive::Extract into an AtomicFileWriter, which is committed only after the archive has
 * reported Ok.
 */
#include "unzip/Unzip.h"

#include <memory>
#include <new>

#include "common/io/FileStream.h"

using common::AtomicFileWriter;
using common::FileReader;

namespace {

class FileZipSource : public ZipSource {
public:
    bool Open(const std::wstring& path) { return file_.Open(path); }
    std::uint64_t Size() const override { return file_.Size(); }
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) override {
        return file_.ReadAt(offset, buffer, length);
    }

private:
    FileReader file_;
};

}  // namespace

struct UnzipArchive {
    // Declared before the archive, which keeps a pointer to it: members are destroyed in reverse
    // order, so the source outlives its reader.
    FileZipSource source;
    ZipArchive archive;
};

ZipStatus UnzipOpenFileW(HUNZIP* archive, const wchar_t* path, const char* password, std::uint64_t entrySizeCap) {
    if (archive == nullptr) return ZipStatus::OpenFailed;
    *archive = nullptr;
    if (path == nullptr) return ZipStatus::OpenFailed;
    // An empty password counts as none; any other is refused before the file is opened.
    if (password != nullptr && password[0] != '\0') return ZipStatus::Unsupported;
    std::unique_ptr<UnzipArchive> opened(new (std::nothrow) UnzipArchive);
    if (!opened || !opened->source.Open(path)) return ZipStatus::OpenFailed;
    opened->archive.SetEntrySizeCap(entrySizeCap);
    // On failure the unique_ptr deletes the new object and the caller's handle stays null.
    if (ZipStatus status = opened->archive.Open(opened->source); status != ZipStatus::Ok) return status;
    *archive = opened.release();
    return ZipStatus::Ok;
}

ZipStatus UnzipGetItemW(HUNZIP archive, ZIPENTRY* entry) {
    if (archive == nullptr || entry == nullptr) return ZipStatus::BadIndex;
    // The count overwrites the index: with three entries the field comes back as 3, so the caller
    // must set it again before asking for an entry.
    if (entry->index == -1) {
        entry->index = static_cast<int>(archive->archive.EntryCount());
        return ZipStatus::Ok;
    }
    const ZipEntryInfo* info = entry->index < 0 ? nullptr : archive->archive.Entry(static_cast<std::size_t>(entry->index));
    if (info == nullptr) return ZipStatus::BadIndex;
    entry->name = info->name;
    entry->size = info->size;
    entry->compressedSize = info->compressedSize;
    return ZipStatus::Ok;
}

ZipStatus UnzipItemToFileW(HUNZIP archive, const wchar_t* path, const ZIPENTRY* entry) {
    if (archive == nullptr || entry == nullptr || entry->index < 0) return ZipStatus::BadIndex;
    if (path == nullptr) return ZipStatus::WriteFailed;
    const auto index = static_cast<std::size_t>(entry->index);
    // Checked ahead of the writer, so a bad index never gets as far as opening the target.
    if (archive->archive.Entry(index) == nullptr) return ZipStatus::BadIndex;
    AtomicFileWriter writer;
    if (!writer.Open(path)) return ZipStatus::WriteFailed;
    ZipStatus status = archive->archive.Extract(index, [&writer](const std::uint8_t* data, std::size_t length) {
        return writer.Write(data, length);
    });
    if (status != ZipStatus::Ok) return status;  // the writer removes what it wrote
    return writer.Commit() ? ZipStatus::Ok : ZipStatus::WriteFailed;
}

ZipStatus UnzipClose(HUNZIP archive) {
    // Deleting null does nothing, so closing a null handle also gives Ok.
    delete archive;
    return ZipStatus::Ok;
}

#pragma once
// Our zip container reader: the central directory, each entry's place in the file, and the
// extraction of one entry (stored or deflated) through a byte sink. Nothing read from the
// archive is trusted: every offset and size is checked against the file, an entry must not
// overlap another, its size is capped, and its output is checked against the declared size and
// the CRC before the sink's owner keeps it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class ZipStatus {
    Ok = 0,
    OpenFailed,      // the archive file could not be opened
    NotAnArchive,    // no end record, or a central directory that does not fit the file
    BadIndex,        // no entry of that number
    Unsupported,     // encrypted, a method other than stored or deflate, or zip64 sizes
    TooLarge,        // the entry's size is above the cap
    Damaged,         // the entry's record or data lie outside the file, overlap another, or do not inflate
    SizeMismatch,    // the data gave more or fewer bytes than the directory declares
    CrcMismatch,
    WriteFailed,     // the sink refused the bytes, or the target could not be written
    Stopped,         // the caller stopped the extraction
};

const wchar_t* ZipStatusName(ZipStatus status);

// 256 MiB.
inline constexpr std::uint64_t kDefaultEntrySizeCap = 256ull * 1024 * 1024;

// Where an archive's bytes come from.
class ZipSource {
public:
    virtual ~ZipSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Exactly `length` bytes at `offset`, false otherwise.
    virtual bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) = 0;
};

struct ZipEntryInfo {
    std::wstring rawName;  // as stored (UTF-8 when the archive says so, otherwise code page 949)
    std::wstring name;     // the part after the last "/" or "\"; empty for "." and ".." and folders
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localHeaderOffset = 0;
    bool overlaps = false;  // its bytes are shared with another entry (a known zip-bomb form)
};

// Receives the output piece by piece; false stops the extraction.
using ZipSink = std::function<bool(const std::uint8_t* data, std::size_t length)>;

class ZipArchive {
public:
    // Reads the central directory. The source must outlive the archive.
    ZipStatus Open(ZipSource& source);
    std::size_t EntryCount() const { return entries_.size(); }
    const ZipEntryInfo* Entry(std::size_t index) const;
    void SetEntrySizeCap(std::uint64_t cap) { cap_ = cap; }
    std::uint64_t EntrySizeCap() const { return cap_; }
    // Streams the entry's output into the sink. Ok means every byte arrived and the size and
    // CRC match; on any other status the sink may have received part of the output, which the
    // caller discards.
    ZipStatus Extract(std::size_t index, const ZipSink& sink);

private:
    ZipStatus DataStart(const ZipEntryInfo& entry, std::uint64_t& start);

    ZipSource* source_ = nullptr;
    std::vector<ZipEntryInfo> entries_;
    std::uint64_t directoryOffset_ = 0;  // entry data must end before the central directory
    std::uint64_t cap_ = kDefaultEntrySizeCap;
};

// The base name an entry extracts to: the part after the last "/" or "\", empty when that is
// empty, ".", "..", or not a bare file name.
std::wstring ZipEntryBaseName(const std::wstring& rawName);

/*
 * Finds the end record in the tail of the source, reads the central directory it points to into a
 * list of entries, and extracts single entries by copying or inflating their data piece by piece.
 * Open fills the entry list and the directory offset, which DataStart and Extract later use as the
 * upper limit for entry data. Sizes, method, flags and CRC come from the central directory; the
 * local record is read just for its signature and the lengths of its variable fields. Output
 * passes through one function that counts it, adds it to the CRC and hands it to the sink.
 */
#include "unzip/ZipArchive.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "common/io/SafeFileName.h"
#include "common/text/TextConversion.h"

using common::Cp949ToWide;
using common::IsBareFileName;
using common::Utf8ToWide;

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kDirectorySignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kDirectoryRecordSize = 46;
constexpr std::size_t kLocalRecordSize = 30;
// The comment length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557 bytes
// before the end of the file.
constexpr std::size_t kLongestComment = 0xffff;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagUtf8Name = 0x0800;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflate = 8;
// Size of the input and the output buffer, so the memory an extraction needs here does not grow
// with the entry.
constexpr std::size_t kChunk = 64 * 1024;

// Zip numbers are little-endian and may lie at odd addresses, so they are put together byte by
// byte: 0x50 0x4b gives 0x4b50.
std::uint16_t Read16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
// The casts come before the shifts because a byte promoted to int and shifted by 24 could reach
// the sign bit.
std::uint32_t Read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// The end record's position: the last signature whose comment length reaches the end of the file.
bool FindEndRecord(ZipSource& source, std::uint64_t& position, std::array<std::uint8_t, kEndSize>& record) {
    const std::uint64_t size = source.Size();
    if (size < kEndSize) return false;
    const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(size, kEndSize + kLongestComment));
    std::vector<std::uint8_t> bytes(tail);
    if (!source.ReadAt(size - tail, bytes.data(), tail)) return false;
    // Starts at the last position where a whole record fits and goes down to 0. The decrement sits
    // in the condition so that the unsigned index does not wrap in the body: a tail of 100 bytes
    // starts at 79 and tries 78 first.
    for (std::size_t at = tail - kEndSize + 1; at-- > 0;) {
        if (Read32(&bytes[at]) != kEndSignature) continue;
        // The record and its comment must end exactly where the file ends, which passes over most
        // signatures that merely occur in other data. In a 100-byte tail, a record at 70 needs a
        // comment length of 8.
        if (at + kEndSize + Read16(&bytes[at + 20]) != tail) continue;
        position = size - tail + at;
        std::memcpy(record.data(), &bytes[at], kEndSize);
        return true;
    }
    return false;
}

std::wstring DecodeName(const std::uint8_t* bytes, std::size_t length, bool utf8) {
    std::string_view text(reinterpret_cast<const char*>(bytes), length);
    return utf8 ? Utf8ToWide(text) : Cp949ToWide(text);
}

// Marks entries whose records and data reach into the next entry's record. Overlapping entries
// let a small archive expand many times over the same compressed bytes.
void MarkOverlaps(std::vector<ZipEntryInfo>& entries, std::uint64_t directoryOffset) {
    // Indexes are sorted instead of the entries, because callers address entries by their place in
    // the directory.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].localHeaderOffset < entries[b].localHeaderOffset;
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        ZipEntryInfo& entry = entries[order[i]];
        // The last entry by offset has no neighbour, so the start of the directory is its limit.
        const std::uint64_t next = i + 1 < order.size() ? entries[order[i + 1]].localHeaderOffset : directoryOffset;
        // The smallest span the entry can have: its fixed record and its compressed bytes.
        const std::uint64_t end = entry.localHeaderOffset + kLocalRecordSize + entry.compressedSize;
        // An entry at offset 0 with 100 compressed bytes ends at 130 at the earliest: a next entry
        // at 120 marks both, one at 130 marks neither. Two entries with the same offset also mark
        // each other.
        if (end > next) {
            entry.overlaps = true;
            if (i + 1 < order.size()) entries[order[i + 1]].overlaps = true;
        }
    }
}

}  // namespace

const wchar_t* ZipStatusName(ZipStatus status) {
    switch (status) {
    case ZipStatus::Ok: return L"ok";
    case ZipStatus::OpenFailed: return L"cannot open the archive";
    case ZipStatus::NotAnArchive: return L"not a zip archive";
    case ZipStatus::BadIndex: return L"no such entry";
    case ZipStatus::Unsupported: return L"unsupported entry";
    case ZipStatus::TooLarge: return L"entry larger than the cap";
    case ZipStatus::Damaged: return L"damaged entry";
    case ZipStatus::SizeMismatch: return L"entry size does not match";
    case ZipStatus::CrcMismatch: return L"CRC does not match";
    case ZipStatus::WriteFailed: return L"cannot write the entry";
    case ZipStatus::Stopped: return L"stopped";
    }
    // Reached by a value outside the enumeration.
    return L"unknown";
}

std::wstring ZipEntryBaseName(const std::wstring& rawName) {
    const std::size_t slash = rawName.find_last_of(L"/\\");
    // Both slashes separate: "docs/a.txt" gives "a.txt", while "docs/" leaves nothing after the
    // slash and so an empty name.
    std::wstring name = slash == std::wstring::npos ? rawName : rawName.substr(slash + 1);
    return IsBareFileName(name) ? name : std::wstring();
}

ZipStatus ZipArchive::Open(ZipSource& source) {
    source_ = &source;
    // Opening again drops the earlier entries, so pointers obtained from Entry must not be used
    // past this point.
    entries_.clear();
    std::uint64_t endPosition = 0;
    std::array<std::uint8_t, kEndSize> end{};
    if (!FindEndRecord(source, endPosition, end)) return ZipStatus::NotAnArchive;
    const std::uint16_t count = Read16(&end[10]);
    const std::uint32_t directorySize = Read32(&end[12]);
    const std::uint32_t directoryOffset = Read32(&end[16]);
    // Archives split over several disks are refused: both disk numbers must be 0, and the count
    // for this disk must equal the total.
    if (Read16(&end[4]) != 0 || Read16(&end[6]) != 0 || Read16(&end[8]) != count) return ZipStatus::Unsupported;
    // A field with all bits set says that the real value is in a zip64 record, which is not read
    // here.
    if (count == 0xffff || directorySize == 0xffffffffu || directoryOffset == 0xffffffffu) return ZipStatus::Unsupported;
    // Added in 64 bits, so two large 32-bit fields cannot wrap around and pass. The directory has
    // to end at or before the end record.
    if (static_cast<std::uint64_t>(directoryOffset) + directorySize > endPosition) return ZipStatus::NotAnArchive;
    // Ten entries need at least 460 bytes of directory; an impossible count is turned down before
    // memory is reserved for it.
    if (static_cast<std::uint64_t>(count) * kDirectoryRecordSize > directorySize) return ZipStatus::NotAnArchive;
    directoryOffset_ = directoryOffset;

    std::vector<std::uint8_t> directory(directorySize);
    if (!source.ReadAt(directoryOffset, directory.data(), directory.size())) return ZipStatus::NotAnArchive;
    entries_.reserve(count);
    std::size_t at = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        // The position never passes the directory's end, because each step forward was checked
        // against the bytes left, so this subtraction cannot wrap.
        if (directory.size() - at < kDirectoryRecordSize) return ZipStatus::NotAnArchive;
        const std::uint8_t* record = &directory[at];
        if (Read32(record) != kDirectorySignature) return ZipStatus::NotAnArchive;
        const std::size_t nameLength = Read16(record + 28);
        // Name, extra field and comment follow the fixed part. A record with a 5-byte name and
        // neither of the others puts the next one 51 bytes further on.
        const std::size_t variable = nameLength + Read16(record + 30) + Read16(record + 32);
        if (directory.size() - at - kDirectoryRecordSize < variable) return ZipStatus::NotAnArchive;
        ZipEntryInfo entry;
        entry.flags = Read16(record + 8);
        entry.method = Read16(record + 10);
        entry.crc = Read32(record + 16);
        entry.compressedSize = Read32(record + 20);
        entry.size = Read32(record + 24);
        entry.localHeaderOffset = Read32(record + 42);
        entry.rawName = DecodeName(record + kDirectoryRecordSize, nameLength, (entry.flags & kFlagUtf8Name) != 0);
        entry.name = ZipEntryBaseName(entry.rawName);
        entries_.push_back(std::move(entry));
        at += kDirectoryRecordSize + variable;
    }
    // Waits for the complete list, since the next entry by offset may stand anywhere in the
    // directory.
    MarkOverlaps(entries_, directoryOffset_);
    return ZipStatus::Ok;
}

// The pointer refers into the entry list and holds until the next Open.
const ZipEntryInfo* ZipArchive::Entry(std::size_t index) const {
    return index < entries_.size() ? &entries_[index] : nullptr;
}

// Works out where the data begins from the local record's own name and extra lengths, which may
// differ from the directory's. A record at 100 with a 5-byte name and 4 extra bytes gives 100 + 30
// + 5 + 4 = 139.
ZipStatus ZipArchive::DataStart(const ZipEntryInfo& entry, std::uint64_t& start) {
    if (entry.localHeaderOffset + kLocalRecordSize > directoryOffset_) return ZipStatus::Damaged;
    std::uint8_t local[kLocalRecordSize];
    if (!source_->ReadAt(entry.localHeaderOffset, local, sizeof local)) return ZipStatus::Damaged;
    if (Read32(local) != kLocalSignature) return ZipStatus::Damaged;
    start = entry.localHeaderOffset + kLocalRecordSize + Read16(local + 26) + Read16(local + 28);
    // The first test keeps the subtraction in the second from wrapping.
    if (start > directoryOffset_ || entry.compressedSize > directoryOffset_ - start) return ZipStatus::Damaged;
    return ZipStatus::Ok;
}

ZipStatus ZipArchive::Extract(std::size_t index, const ZipSink& sink) {
    const ZipEntryInfo* entry = Entry(index);
    if (entry == nullptr || source_ == nullptr) return ZipStatus::BadIndex;
    if ((entry->flags & kFlagEncrypted) != 0) return ZipStatus::Unsupported;
    if (entry->method != kMethodStored && entry->method != kMethodDeflate) return ZipStatus::Unsupported;
    if (entry->compressedSize == 0xffffffffu || entry->size == 0xffffffffu) return ZipStatus::Unsupported;
    // Judged by the declared size before any data is read; deliver then holds the real output to
    // that size.
    if (entry->size > cap_) return ZipStatus::TooLarge;
    if (entry->overlaps) return ZipStatus::Damaged;
    if (entry->method == kMethodStored && entry->compressedSize != entry->size) return ZipStatus::SizeMismatch;
    std::uint64_t position = 0;
    if (ZipStatus status = DataStart(*entry, position); status != ZipStatus::Ok) return status;

    std::vector<std::uint8_t> input(kChunk);
    std::vector<std::uint8_t> output(kChunk);
    std::uint64_t remaining = entry->compressedSize;
    std::uint64_t produced = 0;
    uLong crc = crc32(0, nullptr, 0);
    auto deliver = [&](const std::uint8_t* data, std::size_t length) {
        // The total never exceeds the declared size, so the subtraction cannot wrap. With 10 bytes
        // declared and 8 delivered, a piece of 3 ends the extraction before the sink sees it.
        if (length > entry->size - produced) return ZipStatus::SizeMismatch;  // more than declared: stop now
        produced += length;
        crc = crc32(crc, data, static_cast<uInt>(length));
        return sink(data, length) ? ZipStatus::Ok : ZipStatus::WriteFailed;
    };

    if (entry->method == kMethodStored) {
        while (remaining > 0) {
            const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kChunk));
            if (!source_->ReadAt(position, input.data(), piece)) return ZipStatus::Damaged;
            position += piece;
            remaining -= piece;
            if (ZipStatus status = deliver(input.data(), piece); status != ZipStatus::Ok) return status;
        }
    } else {
        // Zeroed, so the allocator fields are null and zlib uses its own defaults.
        z_stream stream{};
        // Negative window bits select raw deflate, as zip data has no zlib header or trailer.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return ZipStatus::Damaged;
        // Frees zlib's state on every way out of this block, including the early returns and an
        // exception from the sink.
        struct InflateEnd {
            z_stream* stream;
            ~InflateEnd() { inflateEnd(stream); }
        } inflateEndGuard{&stream};
        int result = Z_OK;
        while (result != Z_STREAM_END) {
            // Used-up input is no fault by itself: inflate may still hold output of the last piece.
            if (stream.avail_in == 0 && remaining > 0) {
                const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, kChunk));
                if (!source_->ReadAt(position, input.data(), piece)) return ZipStatus::Damaged;
                position += piece;
                remaining -= piece;
                stream.next_in = input.data();
                stream.avail_in = static_cast<uInt>(piece);
            }
            // The whole buffer is free again each round, because deliver has already passed its
            // contents on.
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(output.size());
            result = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR with room for output: no input left and the stream unfinished.
            if (result != Z_OK && result != Z_STREAM_END) return ZipStatus::Damaged;
            // Can be 0 when inflate took input without giving output; the sink then receives an
            // empty piece.
            const std::size_t length = output.size() - stream.avail_out;
            if (ZipStatus status = deliver(output.data(), length); status != ZipStatus::Ok) return status;
        }
    }
    // A surplus has already been stopped in deliver, so what is caught here is a shortfall.
    if (produced != entry->size) return ZipStatus::SizeMismatch;
    if (static_cast<std::uint32_t>(crc) != entry->crc) return ZipStatus::CrcMismatch;
    return ZipStatus::Ok;
}

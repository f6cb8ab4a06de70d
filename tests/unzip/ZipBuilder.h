/*
 * Collects entries and serializes them into the bytes of a zip archive: local records with their
 * data, then the central directory, then the end record. A test fills in entries, adds them in the
 * order of their later indexes and calls Build once the list is complete. Real sizes and checksums
 * are computed from the content first and the requested lies are applied to them afterwards, so an
 * entry with default settings is valid. Data is compressed by zlib as a raw deflate stream.
 */
#pragma once
// Builds zip archives in memory for the tests, honest or lying on purpose.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "unzip/MemoryZipSource.h"

struct ZipBuildEntry {
    std::string name;  // bytes as stored
    std::string content;
    bool deflate = true;
    bool utf8Flag = false;
    // Lies written into the central directory (and the local record).
    std::int64_t sizeDelta = 0;            // declared size = real size + delta
    // Either delta may be negative. The data itself is written whole, so only the declaration is
    // wrong.
    std::int64_t compressedSizeDelta = 0;  // declared compressed size = real + delta
    // Flips these bits of the real checksum; 0 leaves it correct.
    std::uint32_t crcXor = 0;
    // Combined with the UTF-8 flag. Bit 0 marks the entry as encrypted, but the data is not
    // encrypted for it.
    std::uint16_t flags = 0;
    // Changes the label alone: whether the data is compressed still depends on `deflate`, so the
    // two can contradict each other.
    std::uint16_t method = 0xffff;  // 0xffff: the method `deflate` gives
    // Points the directory record at the local record of an earlier entry (by index).
    int shareDataOf = -1;
};

class ZipBuilder {
public:
    // Takes the entry by value, so a caller can go on changing its own and add it again.
    void Add(ZipBuildEntry entry) { entries_.push_back(std::move(entry)); }
    void Add(std::string name, std::string content, bool deflate = true) {
        ZipBuildEntry entry;
        entry.name = std::move(name);
        entry.content = std::move(content);
        entry.deflate = deflate;
        entries_.push_back(std::move(entry));
    }

    std::string Build() const {
        // The directory grows in its own buffer because it must follow the last local record,
        // while its fields are at hand during the same pass.
        std::string out, directory;
        std::vector<std::uint32_t> offsets;
        for (const ZipBuildEntry& entry : entries_) {
            // An entry that shares data gets its sizes and checksum from its own content too,
            // though its data is not written.
            const std::string data = entry.deflate ? Deflate(entry.content) : entry.content;
            const std::uint32_t crc =
                static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                                                 static_cast<uInt>(entry.content.size()))) ^ entry.crcXor;
            // The sum is made in 64 bits so that a negative delta works, then cut to the 32-bit
            // field: 5004 with a delta of -100 declares 4904.
            const auto size = static_cast<std::uint32_t>(static_cast<std::int64_t>(entry.content.size()) + entry.sizeDelta);
            const auto compressed = static_cast<std::uint32_t>(static_cast<std::int64_t>(data.size()) + entry.compressedSizeDelta);
            const std::uint16_t method = entry.method != 0xffff ? entry.method : (entry.deflate ? 8 : 0);
            const std::uint16_t flags = entry.flags | (entry.utf8Flag ? 0x0800 : 0);
            std::uint32_t offset = static_cast<std::uint32_t>(out.size());
            if (entry.shareDataOf >= 0) {
                // The index must be that of an entry added earlier; offsets holds nothing yet for
                // this one or later ones.
                offset = offsets[static_cast<std::size_t>(entry.shareDataOf)];
            } else {
                // The local record: 30 fixed bytes, then the name and the data. Time, date and the
                // extra field's length are zero.
                Put32(out, 0x04034b50);
                Put16(out, 20);
                Put16(out, flags);
                Put16(out, method);
                Put32(out, 0);
                Put32(out, crc);
                Put32(out, compressed);
                Put32(out, size);
                Put16(out, static_cast<std::uint16_t>(entry.name.size()));
                Put16(out, 0);
                out += entry.name;
                out += data;
            }
            offsets.push_back(offset);
            // The directory record: 46 fixed bytes and the name. It repeats the local record's
            // values, lies included, and ends its fixed part with the local record's offset.
            Put32(directory, 0x02014b50);
            Put16(directory, 20);
            Put16(directory, 20);
            Put16(directory, flags);
            Put16(directory, method);
            Put32(directory, 0);
            Put32(directory, crc);
            Put32(directory, compressed);
            Put32(directory, size);
            Put16(directory, static_cast<std::uint16_t>(entry.name.size()));
            Put16(directory, 0);
            Put16(directory, 0);
            Put16(directory, 0);
            Put16(directory, 0);
            Put32(directory, 0);
            Put32(directory, offset);
            directory += entry.name;
        }
        // Taken before the directory is appended, since the end record must point at its start.
        const auto directoryOffset = static_cast<std::uint32_t>(out.size());
        out += directory;
        Put32(out, 0x06054b50);
        Put16(out, 0);
        Put16(out, 0);
        // The count on this disk and the count in total, equal because the archive is in one part.
        // Both fields are 16 bits wide.
        Put16(out, static_cast<std::uint16_t>(entries_.size()));
        Put16(out, static_cast<std::uint16_t>(entries_.size()));
        Put32(out, static_cast<std::uint32_t>(directory.size()));
        Put32(out, directoryOffset);
        Put16(out, 0);
        return out;
    }

    static std::string Deflate(const std::string& content) {
        // Negative window bits give a raw deflate stream without zlib's header and trailer, the
        // form that a zip entry holds.
        z_stream stream{};
        deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // deflateBound needs the initialized stream. A buffer of at least that size lets the
        // single Z_FINISH call below complete; the unused rest is cut off by total_out.
        std::string out(deflateBound(&stream, static_cast<uLong>(content.size())) + 16, '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
        stream.avail_in = static_cast<uInt>(content.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    }

private:
    static void Put16(std::string& out, std::uint16_t value) {
        out.push_back(static_cast<char>(value & 0xff));
        out.push_back(static_cast<char>(value >> 8));
    }
    // Low half first, so 0x04034b50 is stored as 50 4b 03 04.
    static void Put32(std::string& out, std::uint32_t value) {
        Put16(out, static_cast<std::uint16_t>(value & 0xffff));
        Put16(out, static_cast<std::uint16_t>(value >> 16));
    }

    std::vector<ZipBuildEntry> entries_;
};

#include "common/trust/FileVersion.h"

#include <string_view>
#include <vector>

#include "common/trust/ExecutableRule.h"

namespace common::trust {
namespace {

constexpr std::size_t kHeadBytes = 4096;
constexpr std::size_t kMaxSections = 96;  // the loader's own limit
constexpr std::uint32_t kResourceTable = 2;
constexpr std::uint32_t kVersionType = 16;  // RT_VERSION
constexpr std::size_t kMaxEntries = 4096;
constexpr std::size_t kMaxVersionBlock = 64 * 1024;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t kSubdirectory = 0x80000000u;

std::uint32_t U16(std::string_view bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < 2) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])); };
    return byte(at) | byte(at + 1) << 8;
}

std::uint32_t U32(std::string_view bytes, std::size_t at) {
    if (at > bytes.size() || bytes.size() - at < 4) return 0;
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

struct Section {
    std::uint32_t address = 0;  // relative virtual address
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

class PeImage {
public:
    explicit PeImage(const ReadFileBytes& read) : read_(read) {}

    // The resource table's address, once the headers and the section table are read.
    std::optional<std::uint32_t> ResourceTable() {
        const std::string head = read_(0, kHeadBytes);
        if (!IsPortableExecutable(head)) return std::nullopt;
        const std::size_t pe = U32(head, 0x3C);
        const std::size_t sections = U16(head, pe + 6);
        const std::size_t optionalSize = U16(head, pe + 20);
        const std::size_t optional = pe + 24;
        std::size_t directories = 0;
        std::size_t directoryCount = 0;
        switch (U16(head, optional)) {
        case 0x10B:  // PE32
            directoryCount = U32(head, optional + 92);
            directories = 96;
            break;
        case 0x20B:  // PE32+
            directoryCount = U32(head, optional + 108);
            directories = 112;
            break;
        default:
            return std::nullopt;
        }
        const std::size_t resourceEntry = directories + kResourceTable * 8;
        if (directoryCount <= kResourceTable || optionalSize < resourceEntry + 8) return std::nullopt;
        const std::uint32_t table = U32(head, optional + resourceEntry);
        if (table == 0 || sections == 0 || sections > kMaxSections) return std::nullopt;

        const std::string headers = read_(optional + optionalSize, sections * 40);
        if (headers.size() != sections * 40) return std::nullopt;
        for (std::size_t i = 0; i < sections; ++i) {
            const std::string_view entry(headers.data() + i * 40, 40);
            sections_.push_back(Section{U32(entry, 12), U32(entry, 16), U32(entry, 20)});
        }
        return table;
    }

    // `size` bytes at a relative virtual address, when they lie whole in one section's data.
    std::optional<std::string> At(std::uint64_t address, std::size_t size) const {
        for (const Section& section : sections_) {
            if (address < section.address || address - section.address >= section.rawSize) continue;
            const std::uint64_t inside = address - section.address;
            if (section.rawSize - inside < size) return std::nullopt;
            std::string bytes = read_(section.rawOffset + inside, size);
            if (bytes.size() != size) return std::nullopt;
            return bytes;
        }
        return std::nullopt;
    }

private:
    const ReadFileBytes& read_;
    std::vector<Section> sections_;
};

// The entry of a resource directory at `directory` (relative to the table) for `id`, or its
// first entry when `id` is empty: the offset word it holds.
std::optional<std::uint32_t> DirectoryEntry(const PeImage& image, std::uint32_t table, std::uint32_t directory,
                                            std::optional<std::uint32_t> id) {
    const std::optional<std::string> header = image.At(std::uint64_t{table} + directory, 16);
    if (!header) return std::nullopt;
    const std::size_t named = U16(*header, 12);
    const std::size_t count = named + U16(*header, 14);
    if (count == 0 || count > kMaxEntries) return std::nullopt;
    const std::optional<std::string> entries = image.At(std::uint64_t{table} + directory + 16, count * 8);
    if (!entries) return std::nullopt;
    for (std::size_t i = id ? named : 0; i < count; ++i) {
        if (!id || U32(*entries, i * 8) == *id) return U32(*entries, i * 8 + 4);
    }
    return std::nullopt;
}

}  // namespace

std::optional<FileVersion> ReadFileVersion(const ReadFileBytes& read) {
    PeImage image(read);
    const std::optional<std::uint32_t> table = image.ResourceTable();
    if (!table) return std::nullopt;
    // Type, then the first name, then the first language; the last leads to the data entry.
    std::uint32_t offset = 0;
    const std::optional<std::uint32_t> levels[] = {kVersionType, std::nullopt, std::nullopt};
    for (std::size_t level = 0; level < 3; ++level) {
        const std::optional<std::uint32_t> entry = DirectoryEntry(image, *table, offset, levels[level]);
        const bool subdirectory = entry && (*entry & kSubdirectory) != 0;
        if (!entry || subdirectory != (level < 2)) return std::nullopt;
        offset = *entry & ~kSubdirectory;
    }
    const std::optional<std::string> data = image.At(std::uint64_t{*table} + offset, 16);
    if (!data) return std::nullopt;
    const std::uint32_t size = U32(*data, 4);
    if (size > kMaxVersionBlock) return std::nullopt;
    const std::optional<std::string> block = image.At(U32(*data, 0), size);
    if (!block) return std::nullopt;

    // VS_VERSIONINFO: three words, the key "VS_VERSION_INFO" in UTF-16 with its NUL, padding to
    // 32 bits, then VS_FIXEDFILEINFO.
    constexpr std::string_view kKey = "VS_VERSION_INFO";
    constexpr std::size_t kFixed = 6 + (kKey.size() + 1) * 2 + 2;
    if (U16(*block, 2) < 52 || block->size() < kFixed + 52) return std::nullopt;
    for (std::size_t i = 0; i <= kKey.size(); ++i) {
        if (U16(*block, 6 + i * 2) != (i < kKey.size() ? static_cast<std::uint32_t>(kKey[i]) : 0)) return std::nullopt;
    }
    if (U32(*block, kFixed) != kFixedInfoSignature) return std::nullopt;
    const std::uint32_t high = U32(*block, kFixed + 8);
    const std::uint32_t low = U32(*block, kFixed + 12);
    return FileVersion{static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high),
                       static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low)};
}

bool IsOlderProgram(const std::optional<FileVersion>& offered, const std::optional<FileVersion>& installed) {
    if (!installed) return false;
    return !offered || *offered < *installed;
}

std::wstring VersionText(const std::optional<FileVersion>& version) {
    if (!version) return L"없음";
    std::wstring text;
    for (std::size_t i = 0; i < version->size(); ++i) {
        if (i != 0) text += L'.';
        text += std::to_wstring((*version)[i]);
    }
    return text;
}

}  // namespace common::trust

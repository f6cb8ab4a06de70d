#pragma once
// Font files made to measure for the name-table tests, and a reader of the name strings a
// returned table holds, to see that it is a real naming table.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace font_test {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

inline void Put32(Bytes& bytes, std::uint32_t value) {
    Put16(bytes, value >> 16);
    Put16(bytes, value & 0xFFFF);
}

inline std::uint32_t Get16(const Bytes& bytes, std::size_t at) { return std::uint32_t{bytes[at]} << 8 | bytes[at + 1]; }
inline std::uint32_t Get32(const Bytes& bytes, std::size_t at) { return Get16(bytes, at) << 16 | Get16(bytes, at + 2); }

inline void Patch32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    Bytes encoded;
    Put32(encoded, value);
    std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Where the offset and length of table record `index` stand in the file.
inline std::size_t RecordOffsetField(std::size_t index) { return 12 + 16 * index + 8; }
inline std::size_t RecordLengthField(std::size_t index) { return 12 + 16 * index + 12; }

// A table directory and its tables, each table 4-byte aligned after the directory.
inline Bytes SfntFile(const std::vector<std::pair<std::string, Bytes>>& tables, std::uint32_t version = 0x00010000) {
    Bytes file;
    Put32(file, version);
    Put16(file, static_cast<std::uint32_t>(tables.size()));
    Put16(file, 0);
    Put16(file, 0);
    Put16(file, 0);
    std::size_t offset = 12 + 16 * tables.size();
    for (const auto& [tag, data] : tables) {
        file.insert(file.end(), tag.begin(), tag.end());
        Put32(file, 0);
        Put32(file, static_cast<std::uint32_t>(offset));
        Put32(file, static_cast<std::uint32_t>(data.size()));
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& table : tables) {
        file.insert(file.end(), table.second.begin(), table.second.end());
        file.resize((file.size() + 3) / 4 * 4);
    }
    return file;
}

// A format 0 naming table of Windows Unicode (platform 3) names.
inline Bytes NameTable(const std::vector<std::pair<std::uint16_t, std::u16string>>& names) {
    Bytes table;
    Put16(table, 0);
    Put16(table, static_cast<std::uint32_t>(names.size()));
    Put16(table, static_cast<std::uint32_t>(6 + 12 * names.size()));
    Bytes strings;
    for (const auto& [id, text] : names) {
        for (std::uint32_t field : {3u, 1u, 0x412u, std::uint32_t{id}, static_cast<std::uint32_t>(2 * text.size()),
                                    static_cast<std::uint32_t>(strings.size())})
            Put16(table, field);
        for (char16_t unit : text) Put16(strings, unit);
    }
    table.insert(table.end(), strings.begin(), strings.end());
    return table;
}

// The platform 3 strings of name ID `id` in a naming table; empty when the table's records
// point outside it (it would not be a table then).
inline std::vector<std::u16string> WindowsNames(const std::uint8_t* table, std::size_t length, std::uint32_t id) {
    const Bytes bytes(table, table + length);
    std::vector<std::u16string> found;
    if (length < 6) return found;
    const std::uint32_t count = Get16(bytes, 2);
    const std::uint32_t storage = Get16(bytes, 4);
    if (6 + 12 * std::size_t{count} > length || storage > length) return {};
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t record = 6 + 12 * std::size_t{i};
        const std::uint32_t size = Get16(bytes, record + 8);
        const std::size_t at = storage + std::size_t{Get16(bytes, record + 10)};
        if (at + size > length) return {};
        if (Get16(bytes, record) != 3 || Get16(bytes, record + 6) != id) continue;
        std::u16string text;
        for (std::size_t unit = 0; unit + 1 < size; unit += 2) text.push_back(static_cast<char16_t>(Get16(bytes, at + unit)));
        found.push_back(text);
    }
    return found;
}

// A file of the host, named as the program under test sees it (Wine maps the host's root to Z:).
inline std::filesystem::path TestFilePath(const std::string& hostPath) {
#ifdef _WIN32
    std::wstring path(hostPath.begin(), hostPath.end());
    if (path.empty() || path[0] != L'/') return std::filesystem::path(path);
    for (wchar_t& c : path) c = c == L'/' ? L'\\' : c;
    return std::filesystem::path(L"Z:" + path);
#else
    return std::filesystem::path(hostPath);
#endif
}

inline Bytes ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace font_test

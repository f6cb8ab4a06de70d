// The version a program file declares, read from its own bytes, and the rule against installing
// an older program over a newer one.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "common/trust/FileVersion.h"

namespace {

using namespace common::trust;

void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// A PE file as the loader lays it out: headers in the first 0x200 bytes, a code section at
// 0x1000 and, with resources, a resource section at 0x2000 (file offset 0x400) whose one
// resource is of `type` and holds a VS_VERSIONINFO of `version`.
struct PeFixture {
    bool plus = true;
    std::uint32_t type = 16;
    std::optional<FileVersion> version = FileVersion{1, 8, 0, 10};
    std::string key = "VS_VERSION_INFO";

    std::string Bytes() const {
        std::string file(0x600, '\0');
        file[0] = 'M';
        file[1] = 'Z';
        constexpr std::size_t pe = 0x40, optional = pe + 24;
        Put32(file, 0x3C, pe);
        file.replace(pe, 4, std::string("PE\0\0", 4));
        const std::size_t directories = plus ? 112 : 96;
        const std::size_t optionalSize = directories + 16 * 8;
        Put16(file, pe + 6, version ? 2 : 1);
        Put16(file, pe + 20, optionalSize);
        Put16(file, optional, plus ? 0x20B : 0x10B);
        Put32(file, optional + directories - 4, 16);
        const std::size_t sections = optional + optionalSize;
        std::memcpy(&file[sections], ".text", 5);
        Put32(file, sections + 12, 0x1000);
        Put32(file, sections + 16, 0x200);
        Put32(file, sections + 20, 0x200);
        if (!version) return file;
        Put32(file, optional + directories + 2 * 8, 0x2000);
        std::memcpy(&file[sections + 40], ".rsrc", 5);
        Put32(file, sections + 40 + 12, 0x2000);
        Put32(file, sections + 40 + 16, 0x200);
        Put32(file, sections + 40 + 20, 0x400);

        constexpr std::size_t table = 0x400;
        const std::uint32_t ids[] = {type, 1, 0x409};
        for (std::size_t level = 0; level < 3; ++level) {
            const std::size_t directory = table + level * 24;
            Put16(file, directory + 14, 1);
            Put32(file, directory + 16, ids[level]);
            Put32(file, directory + 20, level < 2 ? (0x80000000u | static_cast<std::uint32_t>((level + 1) * 24)) : 72);
        }
        Put32(file, table + 72, 0x2000 + 88);
        Put32(file, table + 76, 92);
        const std::size_t block = table + 88;
        Put16(file, block, 92);
        Put16(file, block + 2, 52);
        for (std::size_t i = 0; i < key.size(); ++i) Put16(file, block + 6 + i * 2, static_cast<unsigned char>(key[i]));
        Put32(file, block + 40, 0xFEEF04BD);
        Put32(file, block + 48, static_cast<std::uint32_t>((*version)[0]) << 16 | (*version)[1]);
        Put32(file, block + 52, static_cast<std::uint32_t>((*version)[2]) << 16 | (*version)[3]);
        return file;
    }
};

std::optional<FileVersion> VersionOf(const std::string& file) {
    return ReadFileVersion([&file](std::uint64_t offset, std::size_t size) {
        return offset >= file.size() ? std::string() : file.substr(offset, size);
    });
}

TEST(FileVersion, ReadFromTheVersionResourceOf32And64BitFiles) {
    PeFixture plus;
    EXPECT_EQ(VersionOf(plus.Bytes()), (FileVersion{1, 8, 0, 10}));
    PeFixture classic;
    classic.plus = false;
    classic.version = FileVersion{65535, 0, 2, 3};
    EXPECT_EQ(VersionOf(classic.Bytes()), (FileVersion{65535, 0, 2, 3}));
}

TEST(FileVersion, NoneWithoutAVersionResourceOrWithOffsetsOutsideTheFile) {
    PeFixture none;
    none.version.reset();
    PeFixture icon;
    icon.type = 3;
    PeFixture otherKey;
    otherKey.key = "VS_VERSION_INFX";
    const std::string whole = PeFixture{}.Bytes();
    std::string pastTheSection = whole;
    Put32(pastTheSection, 0x400 + 76, 0x300);  // the block's size runs past the section's data
    std::string loop = whole;
    Put32(loop, 0x400 + 20, 0x80000000u);  // the type's directory leads back to the root
    std::string farTable = whole;
    Put32(farTable, 0x40 + 24 + 112 + 16, 0x7FFFFFF0);
    std::string noSignature = whole;
    Put32(noSignature, 0x400 + 88 + 40, 0);
    for (const std::string& file : {none.Bytes(), icon.Bytes(), otherKey.Bytes(), pastTheSection, loop, farTable,
                                    noSignature, std::string("MZ"), std::string(), std::string(0x600, 'M')}) {
        EXPECT_EQ(VersionOf(file), std::nullopt);
    }
    // Cut anywhere, the file declares nothing, and nothing is read past its end.
    for (std::size_t length = 0; length < whole.size(); length += 7) {
        const std::optional<FileVersion> version = VersionOf(whole.substr(0, length));
        EXPECT_TRUE(!version || length >= 0x400 + 88 + 92) << length;
    }
}

TEST(FileVersion, AnOlderOrUnversionedProgramMayNotReplaceAVersionedOne) {
    const FileVersion installed{1, 8, 0, 10};
    struct Case {
        std::optional<FileVersion> offered;
        std::optional<FileVersion> installed;
        bool older;
    };
    const Case cases[] = {
        {FileVersion{1, 8, 0, 9}, installed, true},   {FileVersion{1, 7, 9, 99}, installed, true},
        {std::nullopt, installed, true},               {FileVersion{1, 8, 0, 10}, installed, false},
        {FileVersion{1, 8, 1, 0}, installed, false},   {FileVersion{2, 0, 0, 0}, installed, false},
        {FileVersion{0, 0, 0, 1}, std::nullopt, false}, {std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOlderProgram(c.offered, c.installed), c.older)
            << VersionText(c.offered) << L" over " << VersionText(c.installed);
    }
    EXPECT_EQ(VersionText(installed), L"1.8.0.10");
}

}  // namespace

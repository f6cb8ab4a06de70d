// The zip reader against a real zip writer: libzip writes an honest archive from a recipe taken
// from the fuzzer's bytes (entry sizes on either side of every 64 KiB boundary, stored or
// deflated at levels 1 to 9, contents from all zeros to incompressible), and every entry must
// come back byte for byte under its own name.
#include <fuzzer/FuzzedDataProvider.h>
#include <zip.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/text/TextConversion.h"
#include "unzip/MemoryZipSource.h"
#include "unzip/ZipArchive.h"

using common::Utf8ToWide;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

struct Recipe {
    std::string name;
    std::string content;
    bool stored = false;
    int level = 6;
};

std::string Content(FuzzedDataProvider& in, std::size_t size) {
    std::string content(size, '\0');
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:  // zeros: the longest runs inflate keeps inside its window
        break;
    case 1:
        std::fill(content.begin(), content.end(), static_cast<char>(in.ConsumeIntegral<std::uint8_t>()));
        break;
    case 2: {  // a short pattern repeated
        std::string pattern = in.ConsumeBytesAsString(in.ConsumeIntegralInRange<std::size_t>(1, 64));
        if (pattern.empty()) pattern = "A";
        for (std::size_t i = 0; i < size; ++i) content[i] = pattern[i % pattern.size()];
        break;
    }
    default: {  // incompressible: the writer may keep the bytes as they are
        std::uint32_t state = in.ConsumeIntegral<std::uint32_t>() | 1u;
        for (char& c : content) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            c = static_cast<char>(state);
        }
        break;
    }
    }
    return content;
}

// The archive libzip writes into memory; empty when it refused.
std::string WriteWithLibzip(const std::vector<Recipe>& recipes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    Check(buffer != nullptr);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    Check(archive != nullptr);
    zip_source_keep(buffer);
    for (const Recipe& recipe : recipes) {
        zip_source_t* data = zip_source_buffer(archive, recipe.content.data(), recipe.content.size(), 0);
        Check(data != nullptr);
        const zip_int64_t index = zip_file_add(archive, recipe.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        Check(index >= 0);
        Check(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                       recipe.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                       static_cast<zip_uint32_t>(recipe.stored ? 0 : recipe.level)) == 0);
    }
    Check(zip_close(archive) == 0);
    std::string bytes;
    Check(zip_source_open(buffer) == 0);
    Check(zip_source_seek(buffer, 0, SEEK_END) == 0);
    const zip_int64_t size = zip_source_tell(buffer);
    Check(size > 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0);
    bytes.resize(static_cast<std::size_t>(size));
    Check(zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size)) == size);
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<Recipe> recipes(in.ConsumeIntegralInRange<std::size_t>(1, 3));
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        Recipe& recipe = recipes[i];
        const std::int64_t boundary = in.ConsumeIntegralInRange<std::int64_t>(0, 3) * 65536;
        const std::int64_t delta = in.ConsumeIntegralInRange<std::int64_t>(-600, 600);
        recipe.name = "font" + std::to_string(i) + ".ttf";
        recipe.stored = in.ConsumeBool();
        recipe.level = in.ConsumeIntegralInRange(1, 9);
        recipe.content = Content(in, static_cast<std::size_t>(std::max<std::int64_t>(0, boundary + delta)));
    }

    const std::string bytes = WriteWithLibzip(recipes);
    MemoryZipSource source(bytes);
    ZipArchive archive;
    Check(archive.Open(source) == ZipStatus::Ok);
    Check(archive.EntryCount() == recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        Check(archive.Entry(i)->name == Utf8ToWide(recipes[i].name));
        std::string out;
        const ZipStatus status = archive.Extract(i, [&](const std::uint8_t* piece, std::size_t length) {
            out.append(reinterpret_cast<const char*>(piece), length);
            return true;
        });
        Check(status == ZipStatus::Ok);
        Check(out == recipes[i].content);
    }
    return 0;
}

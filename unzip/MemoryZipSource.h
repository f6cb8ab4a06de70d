#pragma once
// An archive held in memory (tests, the fuzzer, archives that arrive as a body).

#include <algorithm>
#include <string>

#include "unzip/ZipArchive.h"

class MemoryZipSource : public ZipSource {
public:
    explicit MemoryZipSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) override {
        if (offset > bytes_.size() || length > bytes_.size() - offset) return false;
        std::copy_n(bytes_.data() + offset, length, static_cast<char*>(buffer));
        return true;
    }

private:
    std::string bytes_;
};

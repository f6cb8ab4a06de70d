#include "common/xml/XmlArena.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace common {

namespace {

constexpr std::size_t kFirstBlock = 4 * 1024;
constexpr std::size_t kLargestBlock = 1024 * 1024;

}  // namespace

void XmlArena::AddBlock(std::size_t atLeast) {
    // Blocks double up to a ceiling, so small documents stay small and large ones need few.
    std::size_t size = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
    size = std::max(size, atLeast);
    blocks_.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[size]), size});
    reserved_ += size;
    cursor_ = blocks_.back().bytes.get();
    limit_ = cursor_ + size;
}

void* XmlArena::AllocateInNewBlock(std::size_t bytes, std::size_t alignment) {
    AddBlock(bytes + alignment);
    std::byte* start = AlignUp(cursor_, alignment);
    cursor_ = start + bytes;
    return start;
}

void XmlArena::ReleaseNode(void* node) {
    auto* released = ::new (node) FreeNode{freeNodes_};
    freeNodes_ = released;
}

void XmlArena::Reset() {
    freeNodes_ = nullptr;
    if (blocks_.empty()) return;
    // Keep the largest block: a document loaded again usually needs as much as before.
    auto largest = std::max_element(blocks_.begin(), blocks_.end(),
                                    [](const Block& a, const Block& b) { return a.size < b.size; });
    Block kept = std::move(*largest);
    blocks_.clear();
    reserved_ = kept.size;
    cursor_ = kept.bytes.get();
    limit_ = cursor_ + kept.size;
    blocks_.push_back(std::move(kept));
}

}  // namespace common

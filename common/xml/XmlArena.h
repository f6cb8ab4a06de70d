#pragma once
// The memory of one XML tree: nodes and their texts are carved out of large blocks, so that a
// document of many thousand elements costs a few allocations instead of several per element.
// Everything is released at once with the tree's root.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace common {

class XmlArena {
public:
    XmlArena() = default;
    XmlArena(const XmlArena&) = delete;
    XmlArena& operator=(const XmlArena&) = delete;

    // `alignment` is a power of two.
    void* Allocate(std::size_t bytes, std::size_t alignment) {
        // The usual case stays inline: a bump within the current block.
        if (cursor_ != nullptr) {
            std::byte* start = AlignUp(cursor_, alignment);
            if (static_cast<std::size_t>(limit_ - start) >= bytes) {
                cursor_ = start + bytes;
                return start;
            }
        }
        return AllocateInNewBlock(bytes, alignment);
    }

    // Node-sized pieces given back by destroyed nodes are reused before the blocks grow, so a
    // long-lived document that gains and loses elements does not grow without bound.
    void* AllocateNode(std::size_t bytes, std::size_t alignment) {
        if (freeNodes_ != nullptr) {
            FreeNode* reused = freeNodes_;
            freeNodes_ = reused->next;
            return reused;
        }
        return Allocate(bytes < sizeof(FreeNode) ? sizeof(FreeNode) : bytes,
                        alignment < alignof(FreeNode) ? alignof(FreeNode) : alignment);
    }
    void ReleaseNode(void* node);

    // Forgets every allocation; the first block is kept for the next document.
    void Reset();

    // Bytes taken from the heap for this tree's blocks.
    std::size_t ReservedBytes() const { return reserved_; }

    static std::byte* AlignUp(std::byte* p, std::size_t alignment) {
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        return p + ((alignment - (address & (alignment - 1))) & (alignment - 1));
    }

private:
    struct FreeNode {
        FreeNode* next;
    };
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };

    void AddBlock(std::size_t atLeast);
    void* AllocateInNewBlock(std::size_t bytes, std::size_t alignment);

    std::vector<Block> blocks_;
    std::byte* cursor_ = nullptr;
    std::byte* limit_ = nullptr;
    FreeNode* freeNodes_ = nullptr;
    std::size_t reserved_ = 0;
};

}  // namespace common

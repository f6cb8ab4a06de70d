/*
 * Replaces the program's global operator new and delete, so C++ allocations and the malloc pair
 * feed one signed total, which changes only between Start and Stop.
 */
#include "bench/HeapCounter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
long long liveBytes = 0;

void Count(void* block, int sign) {
    // Uses the block's real size, not the requested one, so allocating and freeing a block cancel
    // out exactly.
    if (counting && block != nullptr) liveBytes += sign * static_cast<long long>(malloc_usable_size(block));
}

}  // namespace

namespace heap_counter {

void Start() {
    liveBytes = 0;
    counting = true;
}

std::size_t Stop() {
    counting = false;
    // Freeing blocks made before Start can push the total below zero; that is reported as 0.
    return liveBytes > 0 ? static_cast<std::size_t>(liveBytes) : 0;
}

void* CountedMalloc(std::size_t size) {
    void* block = std::malloc(size);
    Count(block, 1);
    return block;
}

void CountedFree(void* block) {
    // The size must be read while the block is still allocated.
    Count(block, -1);
    std::free(block);
}

}  // namespace heap_counter

// The benchmarks run on one thread, so a plain counter serves.
void* operator new(std::size_t size) {
    // operator new must not return null for size 0, which malloc may do.
    void* block = heap_counter::CountedMalloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { heap_counter::CountedFree(block); }
void operator delete[](void* block) noexcept { heap_counter::CountedFree(block); }
void operator delete(void* block, std::size_t) noexcept { heap_counter::CountedFree(block); }
void operator delete[](void* block, std::size_t) noexcept { heap_counter::CountedFree(block); }

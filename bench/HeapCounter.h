#pragma once
// Counts the heap bytes live between Start and Stop, for the memory comparisons. Both the C++
// allocation functions (our tree) and a malloc pair handed to pugixml report here.

#include <cstddef>

namespace heap_counter {

void Start();
// Bytes allocated and not freed since Start.
std::size_t Stop();

void* CountedMalloc(std::size_t size);
void CountedFree(void* block);

}  // namespace heap_counter

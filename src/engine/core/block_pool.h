#pragma once
// Storage for scene objects and components: small blocks by size class, from per-thread free
// lists. A scene makes and drops thousands of them in bursts (a level's rows made at once, freed
// at once at the end of a frame), which the general heap serves slowly. A block let go on another
// thread joins that thread's list; the chunks are never given back, and stay reachable to the
// end of the process. Under the address sanitizer every block is its own heap block, so that a
// stale use is still reported.
#include <cstddef>
#include <new>

namespace engine::detail {

void* PoolAllocate(std::size_t size);
void PoolFree(void* block, std::size_t size) noexcept;

}  // namespace engine::detail

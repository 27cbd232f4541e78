// engine/core/recycled_memory.h: memory for what comes and goes by the
// hundred in one frame: scene objects, components and routine frames. A
// level's set-up makes three objects, three components and a routine for
// each of its pieces while the last level's pieces end theirs; the general
// allocator serves such bursts slowly once its small per-size caches run dry.
// Freed blocks are kept by size and handed out again first.
#pragma once

#include <cstddef>

namespace engine {

// A block of at least `size` bytes; give it back with the same size.
void* TakeRecycled(std::size_t size);
void GiveRecycled(void* block, std::size_t size) noexcept;

// An allocator on the same shelves, for the short lists every scene object
// keeps (its children, its components).
template <class T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeRecycled(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { GiveRecycled(block, n * sizeof(T)); }
    friend bool operator==(const RecycledAllocator&, const RecycledAllocator&) { return true; }
};

} // namespace engine

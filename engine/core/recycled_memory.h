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

} // namespace engine

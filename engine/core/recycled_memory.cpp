// engine/core/recycled_memory.cpp: freed blocks are kept on shelves by size,
// in 64-byte steps up to 1 KiB, up to 256 KiB a shelf (some thousand small
// blocks: a full board's pieces of two levels, the one going and the one
// coming, fit); larger blocks and a full shelf's extras go to the heap.
//
// Under AddressSanitizer every block goes to the heap, so that an object used
// after its end is still caught.
#include "engine/core/recycled_memory.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define OBVERSE_RECYCLE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OBVERSE_RECYCLE 0
#endif
#endif
#ifndef OBVERSE_RECYCLE
#define OBVERSE_RECYCLE 1
#endif

namespace engine {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kShelves = 16;
constexpr std::size_t kKeptBytesPerShelf = 256 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Shelf {
    FreeBlock* top = nullptr;
    std::size_t count = 0;
};

// One set per thread: scene objects and routines live on their runtime's
// thread. Kept to the end of the process on purpose (no destructor): an
// object may still go during exit, after a destructor would have run.
thread_local std::array<Shelf, kShelves> t_shelves;

std::size_t StepsFor(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

// The shelf for blocks of this size, or none.
Shelf* ShelfFor(std::size_t size) {
    if (!OBVERSE_RECYCLE) return nullptr;
    const std::size_t steps = StepsFor(size);
    return steps >= 1 && steps <= kShelves ? &t_shelves[steps - 1] : nullptr;
}

} // namespace

void* TakeRecycled(std::size_t size) {
    Shelf* shelf = ShelfFor(size);
    if (!shelf) return ::operator new(size);
    if (FreeBlock* block = shelf->top) {
        shelf->top = block->next;
        --shelf->count;
        return block;
    }
    // Every block of a shelf has the shelf's full size, so any may serve.
    return ::operator new(StepsFor(size) * kStep);
}

void GiveRecycled(void* block, std::size_t size) noexcept {
    Shelf* shelf = ShelfFor(size);
    if (!shelf || (shelf->count + 1) * StepsFor(size) * kStep > kKeptBytesPerShelf) {
        ::operator delete(block);
        return;
    }
    shelf->top = new (block) FreeBlock{shelf->top};
    ++shelf->count;
}

} // namespace engine
